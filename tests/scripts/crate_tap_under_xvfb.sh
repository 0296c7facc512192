#!/usr/bin/env bash
# The real executable under Xvfb: beside level 5's first crate, the Solid turns its back to the crate
# and back again with zero-length taps, and a zero-length Up tap made during the turn back grabs the
# crate every time. Holding the crate takes the Up prompt down and letting go brings it back (the
# Solid faces the crate beside it then), so the prompt above the Solid (read back from the X server)
# tells whether the crate is held.
# ctest timeout: 120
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
# Quiet for a second: the prompt stays away through both of its animation frames.
stays_gone() {
  local tries
  for tries in 1 2 3 4; do
    prompt_shown && return 1
    sleep 0.25
  done
  return 0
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

# Splash, title screen, then the test keys: F1 and 5 enter level 5.
enter_menu_level
xdotool key F1
sleep 0.3
xdotool key 5
within 20 dialogue_shown || fail "level 5 opened with no dialogue"
echo "level 5 entered"

# Return through the opening dialogue, then walk right up to the crate (the first steps start a second
# dialogue) and let the camera settle.
for walk in 1 2; do
  alive "in level 5"
  read_through || fail "the dialogue stayed open"
  xdotool keydown Right
  sleep 1.2
  xdotool keyup Right
done
within 10 find_prompt || fail "no Up prompt beside the crate"
echo "beside the crate with its Up prompt"

# Four trials: Up from nothing to 90 ms after Right.
trials=4
grabs=0
for trial in $(seq 1 "$trials"); do
  alive "trial $trial"
  xdotool key Left
  sleep 0.5
  # The tap that turns the Solid back, then Up a few milliseconds into the turn.
  xdotool key Right
  sleep "0.0$(((trial % 4) * 3))"
  xdotool key Up
  sleep 0.5
  if stays_gone; then
    grabs=$((grabs + 1))
    xdotool key Up # let go
  fi
  within 5 prompt_shown || fail "trial $trial: no Up prompt facing the crate with free hands"
  sleep 0.3
done
echo "$grabs of $trials taps during the turn grabbed the crate"
[ "$grabs" -eq "$trials" ] || fail "only $grabs of $trials taps during the turn grabbed the crate"
echo "crate tap test passed"
