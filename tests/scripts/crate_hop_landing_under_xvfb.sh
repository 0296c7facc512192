#!/usr/bin/env bash
# The real executable under Xvfb, the player's report: in level 2, with the crate pushed onto its floor
# switch and let go, Right and Space held together for 1.5 s make the Solid jump from beside the crate,
# bounce off its top and come down right of it. It must land on the floor, never sink into it. Ten tries,
# each followed by the hop back (Left and Space from the crate's right). The camera keeps the body at
# the same place in the window, so the floor's teal top, read back from the window once the camera has
# settled, stands where it stood before the hop when the Solid is on the floor, and a whole cell higher
# when the Solid has sunk. With PLAY_SHOTS naming a folder, a screenshot of every landing is kept there.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

start_game "$game"

quiet_grab() { ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" "$@" 2>/dev/null; }

# The first row (from 380 down) of window column $1 that shows the floor's teal top; 0 when none does.
teal_row() {
  local x=$1 y points=() row=380 r g b
  for y in $(seq 380 660); do
    points+=("$x" "$y")
  done
  while read -r r g b; do
    if [ "${g:-0}" -ge 100 ] && [ "${g:-0}" -ge $((${r:-0} + 50)) ]; then
      echo "$row"
      return 0
    fi
    row=$((row + 1))
  done < <(quiet_grab --pixel "${points[@]}")
  echo 0
}
# The floor's top as most of four columns away from the Solid see it (the crate or a door may hide one).
floor_row() {
  local x rows=()
  for x in 160 360 920 1120; do
    rows+=("$(teal_row "$x")")
  done
  printf '%s\n' "${rows[@]}" | sort -n | uniq -c | sort -rn | awk 'NR == 1 { print $2 }'
}
# Waits until the floor stands still in the window (the camera has caught up); sets FLOOR.
settled_floor() {
  local previous=-1 row tries
  for tries in $(seq 1 40); do
    alive "waiting for the camera"
    row=$(floor_row)
    if [ "$row" = "$previous" ] && [ "$row" != 0 ]; then
      FLOOR=$row
      return 0
    fi
    previous=$row
    sleep 0.25
  done
  return 1
}

# The dialogue's Enter prompt (either cell of its animation) at the bottom right of the text box.
dialogue_shown() {
  shows 1043 606 141 40 Game/UI_Button_Enter.png 2 1 70 0 || shows 1043 606 141 40 Game/UI_Button_Enter.png 2 1 70 1
}
no_dialogue() { ! dialogue_shown; }
# Return through a dialogue until its box has gone.
read_through() {
  local line
  for line in $(seq 1 12); do
    dialogue_shown || return 0
    xdotool key Return
    sleep 0.3
  done
  within 3 no_dialogue
}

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

# Holds a direction until the Up prompt shows beside the crate, reading through any dialogue met.
walk_to_crate() {
  local key=$1 step
  xdotool keydown "$key"
  for step in $(seq 1 80); do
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

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Holds a direction for $2 ms of play: time under a dialogue (which holds every body still) does not
# count.
hold_for() {
  local key=$1 wanted=$2 played=0 start
  xdotool keydown "$key"
  start=$(now_ms)
  while [ $((played + $(now_ms) - start)) -lt "$wanted" ]; do
    alive "holding $key"
    if dialogue_shown; then
      played=$((played + $(now_ms) - start))
      read_through || { xdotool keyup "$key"; fail "a dialogue stayed open"; }
      start=$(now_ms)
    fi
    sleep 0.05
  done
  xdotool keyup "$key"
}

# Right (or Left) and Space held together for 1.5 s, then the landing judged against the floor's place
# before the hop.
hop() {
  local key=$1 name=$2 before
  settled_floor || fail "$name: the camera never settled before the hop"
  before=$FLOOR
  xdotool keydown "$key" keydown space
  sleep 1.5
  xdotool keyup space keyup "$key"
  settled_floor || fail "$name: the camera never settled after the landing"
  keep_shot "$name"
  echo "$name: the floor's top at window row $FLOOR, $before before the hop"
  # The camera stops within a few pixels of its target: a sunk Solid shows the floor a cell (64) higher.
  [ $((FLOOR - before)) -ge -24 ] ||
    fail "$name: the Solid ended $((before - FLOOR)) units into the floor"
  [ $((FLOOR - before)) -le 24 ] || fail "$name: the Solid stands $((FLOOR - before)) above the floor"
}

# Splash, title screen, then the test keys: F1 and 2 enter level 2, where the Solid sleeps until a key.
enter_menu_level
xdotool key F1
sleep 0.3
xdotool key 2
woke() {
  xdotool key Right
  dialogue_shown
}
within 30 woke || fail "level 2 opened with no dialogue once the Solid woke"
echo "level 2 entered"
read_through || fail "the opening dialogue stayed open"

walk_to_crate Right || fail "no Up prompt beside the crate"
echo "beside the crate"
# Grab it, push it 320 units (3.2 s at the pushing speed) onto the floor switch, let go.
xdotool key Up
sleep 0.3
hold_for Right 3300
sleep 0.3
xdotool key Up
echo "the crate pushed onto its switch and let go"

for try in $(seq 1 10); do
  hop Right "try-$try-right"
  walk_to_crate Left || fail "try $try: the crate is not found on the way back"
  hop Left "try-$try-back"
  walk_to_crate Right || fail "try $try: the crate is not found again"
done
echo "crate hop landing test passed"
