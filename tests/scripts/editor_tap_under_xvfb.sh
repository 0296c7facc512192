#!/usr/bin/env bash
# The real executable under Xvfb, driven by xdotool: a zero-length tap of E on the title screen (press
# and release sent together, so both reach the game between two frames) opens the tile-map editor, on
# every one of several starts.
# ctest timeout: 600
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb
runs=3

# "R G B" of a client pixel.
pixel() { "$X11_GRAB" "$1" --pixel "$2" "$3" 2>/dev/null || echo "0 0 0"; }

# Waits for the title (its moon is bright); taps Esc now and then to skip the splash logos meanwhile.
# The title ignores keys until its fade-in is over, and Esc is sent only while no moon shows.
wait_for_title() {
  local id=$1 red green blue escapes=0
  for step in $(seq 1 300); do
    read -r red green blue < <(pixel "$id" 1147 118)
    if [ "$red" -ge 230 ]; then
      return 0
    fi
    if [ "$red" -lt 40 ] && [ $((step % 8)) = 0 ] && [ "$escapes" -lt 6 ]; then
      xdotool keydown Escape keyup Escape
      escapes=$((escapes + 1))
    fi
    sleep 0.25
  done
  return 1
}

# The editor clears to grey (51, 51, 51); its grid leaves the top-right corner bare.
wait_for_editor() {
  local id=$1 red green blue
  for _ in $(seq 1 80); do
    read -r red green blue < <(pixel "$id" 1250 30)
    if [ "$red" = 51 ] && [ "$green" = 51 ] && [ "$blue" = 51 ]; then
      return 0
    fi
    sleep 0.25
  done
  return 1
}

log=$(mktemp)
for run in $(seq 1 "$runs"); do
  "$game" >"$log" 2>&1 &
  GAME_PID=$!
  id=$(wait_for_window Tidewell 60) || { cat "$log"; exit 1; }
  # Key presses go to the window under the pointer (there is no window manager to give focus).
  xdotool mousemove --window "$id" 100 100
  wait_for_title "$id" || { echo "run $run: no title screen"; cat "$log"; exit 1; }
  xdotool keydown e keyup e
  if ! wait_for_editor "$id"; then
    echo "run $run: the tap of E did not open the editor (pixel $(pixel "$id" 1250 30))"; cat "$log"; exit 1
  fi
  "$X11_CLOSE" "$id"
  wait_for_exit "$GAME_PID" 60 || { cat "$log"; exit 1; }
  GAME_PID=
  echo "run $run: the editor opened"
done
echo "editor tap test passed: $runs of $runs taps opened the editor"
