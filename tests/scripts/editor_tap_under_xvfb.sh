#!/usr/bin/env bash
# The real executable under Xvfb, driven by xdotool: a zero-length tap of E on the title screen (press
# and release sent together, so both reach the game between two frames) opens the tile-map editor, on
# every one of several starts.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb
runs=3

# The editor clears to grey (51, 51, 51); its grid leaves the top-right corner bare.
editor_shown() {
  local red green blue
  read -r red green blue < <(pixel 1250 30)
  [ "$red" = 51 ] && [ "$green" = 51 ] && [ "$blue" = 51 ]
}

for run in $(seq 1 "$runs"); do
  start_game "$game"
  # Key presses go to the window under the pointer (there is no window manager to give focus).
  xdotool mousemove --window "$id" 100 100
  wait_for_title || { echo "run $run: no title screen"; cat "$log"; exit 1; }
  xdotool keydown e keyup e
  if ! await editor_shown; then
    echo "run $run: the tap of E did not open the editor (pixel $(pixel 1250 30))"; cat "$log"; exit 1
  fi
  "$X11_CLOSE" "$id"
  wait_for_exit "$GAME_PID" "$(time_left)" || { cat "$log"; exit 1; }
  GAME_PID=
  echo "run $run: the editor opened"
done
echo "editor tap test passed: $runs of $runs taps opened the editor"
