#!/usr/bin/env bash
# The real executable under Xvfb: beside level 5's first crate, the Solid turns its back to the crate
# and back again with zero-length taps, and a zero-length Up tap made during the turn back grabs the
# crate every time. Holding the crate takes the Up prompt down and letting go brings it back (the
# Solid faces the crate beside it then), so the prompt above the Solid (read back from the X server)
# tells whether the crate is held.
# ctest timeout: 600
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

start_game "$game"

# The Up prompt's near-white face in an "R G B" line.
face() { [ "${1:-0}" -ge 190 ] && [ "${2:-0}" -ge 205 ] && [ "${3:-0}" -ge 210 ]; }
# Reads the window pixels at the given x y pairs in one go; sets PX and PY to the first that shows the face.
first_face() {
  local points=("$@") i=0 r g b
  while read -r r g b; do
    if face "$r" "$g" "$b"; then
      PX=${points[i]} PY=${points[i + 1]}
      return 0
    fi
    i=$((i + 2))
  done < <(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" --pixel "$@")
  return 1
}
# Finds the prompt in the band where it stands above a Solid the camera has settled on (the camera keeps
# the body 100 below the window centre; the prompt is 70 above the body); sets PX and PY.
find_prompt() {
  local x y points=()
  for y in 384 390 396; do
    for x in $(seq 560 4 720); do
      points+=("$x" "$y")
    done
  done
  first_face "${points[@]}"
}
# The prompt where it was found (the Solid only turns on the spot, so the camera stays put).
prompt_shown() {
  local dx dy points=() px=$PX py=$PY
  for dy in 0 -3 3; do
    for dx in 0 -3 3; do
      points+=($((px + dx)) $((py + dy)))
    done
  done
  first_face "${points[@]}" && PX=$px PY=$py
}
# The game's clock in the level: the state bar's icon steps every 0.125 s of game time.
clock=$STATE_ICON_REGION
# The prompt stays away over four steps of the clock (both of its animation frames).
stays_gone() {
  local step
  for step in 1 2 3 4; do
    prompt_shown && return 1
    game_steps 1 $clock || return 1
  done
  ! prompt_shown
}
# Up once the grab's gesture (0.35 s) is over, until the prompt is back (it may take a second or so of
# game time): an Up during the gesture grabs again.
let_go() {
  local step
  while [ "$SECONDS" -lt "$DEADLINE" ]; do
    game_steps 4 $clock || return 1
    xdotool key Up
    for step in $(seq 1 24); do
      game_steps 1 $clock || return 1
      prompt_shown && return 0
    done
  done
  return 1
}
# The upper part of the window, clear of the player, its prompt and the state bar: it moves while the
# camera follows the player. Still over four steps of the clock: the camera has stopped.
scene_still() {
  local before
  before=$(region_sum 250 50 780 300)
  game_steps 4 $clock && [ "$(region_sum 250 50 780 300)" = "$before" ]
}

# Right held until the Solid stands against the crate (the camera stops while the Up prompt shows); the
# dialogues on the way are read through first (they hold every body still). Sets PX and PY.
walk_to_crate() {
  xdotool keydown Right
  while [ "$SECONDS" -lt "$DEADLINE" ]; do
    alive "walking to the crate"
    if dialogue_shown; then
      xdotool keyup Right
      read_through || return 1
      xdotool keydown Right
    elif find_prompt && scene_still; then
      xdotool keyup Right
      await scene_still || return 1
      find_prompt && return 0
      xdotool keydown Right
    fi
  done
  xdotool keyup Right
  return 1
}

# Splash, title screen, then the test keys: F1 and 5 enter level 5.
enter_menu_level
xdotool key F1 5
await dialogue_shown || fail "level 5 opened with no dialogue"
echo "level 5 entered"

walk_to_crate || fail "no settled Up prompt beside the crate"
echo "beside the crate with its Up prompt"

# Four trials: Up from nothing to 90 ms after Right. The Solid turns its back to the crate first (three
# steps of the clock: its 0.15 s turn is over).
trials=4
grabs=0
for trial in $(seq 1 "$trials"); do
  alive "trial $trial"
  xdotool key Left
  game_steps 3 $clock || fail "trial $trial: the game's clock stood still"
  # The tap that turns the Solid back, then Up a few milliseconds into the turn.
  xdotool key Right
  sleep "0.0$(((trial % 4) * 3))"
  xdotool key Up
  # Four steps of the clock see the turn and the grab through. Only then does a missing prompt mean a
  # held crate: the frame that grabs still shows the prompt, and the Solid's back hid it before.
  game_steps 4 $clock || fail "trial $trial: the game's clock stood still"
  if stays_gone; then
    grabs=$((grabs + 1))
    let_go || fail "trial $trial: Up never let go of the crate"
  fi
  await prompt_shown || fail "trial $trial: no Up prompt facing the crate with free hands"
done
echo "$grabs of $trials taps during the turn grabbed the crate"
[ "$grabs" -eq "$trials" ] || fail "only $grabs of $trials taps during the turn grabbed the crate"
echo "crate tap test passed"
