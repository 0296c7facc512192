#!/usr/bin/env bash
# The real executable under Xvfb, the player's report: in level 2, with the crate pushed onto its floor
# switch and let go, Right and Space held together make the Solid jump from beside the crate, bounce off
# its top and come down right of it. It must land on the floor, never sink into it. Two tries, each
# followed by the hop back (Left and Space from the crate's right); the table of landings (frame lengths,
# a busy machine's uneven frames, both ways) is the level runner's, in ZelSolidLandingRunTest. The camera
# keeps the body at the same place in the window, so the floor's teal top, read back from the window once
# the camera has settled, stands where it stood before the hop when the Solid is on the floor, and a
# whole cell higher when the Solid has sunk. The crate goes onto its switch in taps that each cover at
# most half the gap left, and the hops hold their keys for the player's 1.5 s, so no slowness carries
# anything too far; every wait is for a picture or steps of the game's clock: the deadline is only a last
# guard.
# With PLAY_SHOTS naming a folder, a screenshot of every landing is kept there.
# ctest timeout: 900
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
script_deadline 880
start_xvfb

start_game "$game"

quiet_grab() { ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" "$@" 2>/dev/null; }

# The floor's top (the first row from 380 down that shows its teal) as most of four columns away from
# the Solid see it (the crate or a door may hide one); 0 when most see none. One read of the window.
floor_row() {
  local x y points=() r g b i=0 rows=()
  for x in 160 360 920 1120; do
    for y in $(seq 380 660); do
      points+=("$x" "$y")
    done
  done
  while read -r r g b; do
    if [ -z "${rows[i / 281]:-}" ] && [ "${g:-0}" -ge 100 ] && [ "${g:-0}" -ge $((${r:-0} + 50)) ]; then
      rows[i / 281]=$((380 + i % 281))
    fi
    i=$((i + 1))
  done < <(quiet_grab --pixel "${points[@]}")
  printf '%s\n' "${rows[0]:-0}" "${rows[1]:-0}" "${rows[2]:-0}" "${rows[3]:-0}" | sort -n | uniq -c | sort -rn | awk 'NR == 1 { print $2 }'
}
# The game's clock in the level: the state bar's icon steps every 0.125 s of game time. The faded bar
# shows the scene through it, so it is a clock only while the camera stands still.
clock=$STATE_ICON_REGION
# The floor stands at one row of the window at each of four steps of the clock (the camera has caught
# up: a body still bouncing can show one row twice, on the way up and on the way down); sets FLOOR. A
# dialogue met on the way is read through first: its box has the floor's teal.
floor_still() {
  local row step
  if dialogue_shown; then
    read_through || fail "a dialogue stayed open"
  fi
  row=$(floor_row)
  [ "$row" != 0 ] || return 1
  for step in 1 2 3 4; do
    game_steps 1 $clock && [ "$(floor_row)" = "$row" ] || return 1
  done
  FLOOR=$row
}
settled_floor() { await floor_still; }

# The Up prompt's near-white face above a Solid the camera has settled on (it keeps the body 100 below
# the window centre; the prompt is 70 above the body): the Solid is beside the crate with free hands.
face() { [ "${1:-0}" -ge 190 ] && [ "${2:-0}" -ge 205 ] && [ "${3:-0}" -ge 210 ]; }
prompt_shown() {
  local x y points=() r g b
  for y in 384 390 396; do
    for x in $(seq 560 4 720); do
      points+=("$x" "$y")
    done
  done
  while read -r r g b; do
    face "$r" "$g" "$b" && return 0
  done < <(quiet_grab --pixel "${points[@]}")
  return 1
}
no_prompt() { ! prompt_shown; }

# Holds a direction until the Up prompt shows beside the crate, reading through any dialogue met.
walk_to_crate() {
  local key=$1
  xdotool keydown "$key"
  while [ "$SECONDS" -lt "$DEADLINE" ]; do
    alive "walking $key to the crate"
    if dialogue_shown; then
      read_through || { xdotool keyup "$key"; fail "a dialogue stayed open"; }
    fi
    if prompt_shown; then
      xdotool keyup "$key"
      return 0
    fi
    sleep 0.1
  done
  xdotool keyup "$key"
  return 1
}

# How many pixels of the window region (x y w h) have a colour within the bounds (R0 R1 G0 G1 B0 B1).
# One request to the X server.
count_in() { quiet_grab --count "$@" || echo 0; }
# Whether the colour $1 $2 $3 lies within the bounds that follow.
colour_in() {
  [ "$1" -ge "$4" ] && [ "$1" -le "$5" ] && [ "$2" -ge "$6" ] && [ "$2" -le "$7" ] && [ "$3" -ge "$8" ] &&
    [ "$3" -le "$9" ]
}
# The crate's wood, the floor switch's red button (a pressed button shows none), and the panel of a
# shut door (its lower half goes dark as the door opens).
wood="150 170 100 125 40 80"
red="180 230 40 100 30 90"
panel="130 146 84 96 54 66"
# Window pixels from the crate's right side to the red button right of it, read in one request along
# four rows through both (the camera may stand a few pixels higher or lower); none when no button shows
# right of the crate.
switch_gap() {
  local x y points=() r g b i=0 row crate_end=() gap=
  for y in 489 495 501 507; do
    for x in $(seq 600 4 1276); do
      points+=("$x" "$y")
    done
  done
  while read -r r g b; do
    row=$((i / 170)) x=$((600 + 4 * (i % 170)))
    i=$((i + 1))
    if colour_in "${r:-0}" "${g:-0}" "${b:-0}" $wood; then
      crate_end[row]=$x
    elif [ -n "${crate_end[row]:-}" ] && colour_in "${r:-0}" "${g:-0}" "${b:-0}" $red; then
      [ -n "$gap" ] && [ "$gap" -le $((x - crate_end[row])) ] || gap=$((x - crate_end[row]))
    fi
  done < <(quiet_grab --pixel "${points[@]}")
  echo "$gap"
}
# The door the switch opens stands right of it: once the crate presses the switch, the door's lower half
# shows no panel within a few steps of the game's clock (a shut one shows over a thousand pixels of it,
# the Solid's and the crate's edges a few).
door_open() { [ "$(count_in 680 470 600 35 $panel)" -lt 100 ]; }
door_opens() {
  local step
  for step in $(seq 16); do
    door_open && return 0
    game_steps 1 $clock || return 1
  done
  return 1
}
# Right taps move the held crate onto its switch, each checked with the keys up. The crate walks 100
# units a second; a tap held for half the time the gap takes moves it at most half the gap and a frame's
# 0.05 s, however slow the machine (the game's frames take at most 0.05 s of game time), so it never
# carries the crate past the switch (its 64 units and the crate's 64 more before it lets go).
tap_right() {
  xdotool keydown Right sleep "$1" keyup Right
  # Two steps of the picture: the second is drawn after the game has seen the key go up.
  game_steps 2 $clock
}
push_onto_switch() {
  local gap
  while :; do
    alive "pushing the crate"
    [ "$SECONDS" -lt "$DEADLINE" ] || return 1
    if dialogue_shown; then
      read_through || return 1
      continue
    fi
    gap=$(switch_gap)
    if [ -z "$gap" ]; then
      # Pressed at its edge: one short tap more sets the crate firmly on it.
      door_opens && tap_right 0.1 && return 0
      gap=0
    fi
    echo "push: $gap pixels from the crate to the switch"
    tap_right "$(awk -v gap="$gap" 'BEGIN { printf "%.2f", gap < 20 ? 0.1 : gap / 200 }')" || return 1
  done
}
# The crate wholly behind the Solid, which the camera keeps at the window's centre: left of it after a hop
# to the right, right of it after a hop to the left, and none of it under the Solid.
crate_clear() { [ "$(count_in 600 380 80 280 $wood)" = 0 ]; }
crate_left() { [ "$(count_in 160 380 440 280 $wood)" -ge 500 ] && crate_clear; }
crate_right() { [ "$(count_in 680 380 440 280 $wood)" -ge 500 ] && crate_clear; }

# Right (or Left) and Space held together for 1.5 s, in one call so that nothing of ours draws the hold
# out: the Solid jumps, bounces off the crate's top and comes down past it. The hold is the player's
# input and bounds how far the Solid goes (the game runs no more time than passes on the wall, and the
# Solid walks 200 units a second), so the crate stays in the picture behind it; when a slow machine gave
# the game too little of that time to get past, the keys go down again from where the Solid stands. The
# landing past the crate is judged against the floor's place before the hop.
hop() {
  local key=$1 behind=$2 name=$3 before
  settled_floor || fail "$name: the camera never settled before the hop"
  before=$FLOOR
  while :; do
    xdotool keydown "$key" keydown space sleep 1.5 keyup space keyup "$key"
    settled_floor || fail "$name: the camera never settled after the landing"
    "$behind" && break
    [ "$SECONDS" -lt "$DEADLINE" ] || fail "$name: never past the crate"
    echo "$name: not past the crate yet; the keys again"
  done
  keep_shot "$name"
  echo "$name: the floor's top at window row $FLOOR, $before before the hop ($SECONDS s in)"
  # The camera stops within a few pixels of its target: a sunk Solid shows the floor a cell (64) higher.
  [ $((FLOOR - before)) -ge -24 ] ||
    fail "$name: the Solid ended $((before - FLOOR)) units into the floor"
  [ $((FLOOR - before)) -le 24 ] || fail "$name: the Solid stands $((FLOOR - before)) above the floor"
}

# Splash, title screen, then the test keys: F1 and 2 enter level 2, where the Solid sleeps until a key.
enter_menu_level
xdotool key F1 2
woke() {
  xdotool key Right
  dialogue_shown
}
await woke || fail "level 2 opened with no dialogue once the Solid woke"
echo "level 2 entered"
read_through || fail "the opening dialogue stayed open"

walk_to_crate Right || fail "no Up prompt beside the crate"
echo "beside the crate"
# Grab it, push it onto its floor switch (a dialogue on the way is read through) until the door opens;
# let go.
xdotool key Up
await no_prompt || fail "Up did not take the crate"
push_onto_switch || fail "the crate never opened the door"
keep_shot pushed
xdotool key Up
await prompt_shown || fail "Up never let go of the crate"
echo "the crate pushed onto its switch and let go"

for try in 1 2; do
  hop Right crate_left "try-$try-right"
  walk_to_crate Left || fail "try $try: the crate is not found on the way back"
  hop Left crate_right "try-$try-back"
  walk_to_crate Right || fail "try $try: the crate is not found again"
done
echo "crate hop landing test passed"
