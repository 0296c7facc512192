#!/usr/bin/env bash
# The real executable under Xvfb, driven by xdotool: a zero-length tap of E on the title screen (press
# and release sent together, so both reach the game between two frames) opens the tile-map editor, on
# every one of several starts.
# ctest timeout: 120
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb
runs=3

# The editor clears to grey (51, 51, 51); its grid leaves the top-right corner bare.
wait_for_editor() {
  local red green blue
  for _ in $(seq 1 80); do
    read -r red green blue < <(pixel 1250 30)
    if [ "$red" = 51 ] && [ "$green" = 51 ] && [ "$blue" = 51 ]; then
      return 0
    fi
    sleep 0.25
  done
  return 1
}

for run in $(seq 1 "$runs"); do
  start_game "$game"
  # Key presses go to the window under the pointer (there is no window manager to give focus).
  xdotool mousemove --window "$id" 100 100
  wait_for_title || { echo "run $run: no title screen"; cat "$log"; exit 1; }
  xdotool keydown e keyup e
  if ! wait_for_editor; then
    echo "run $run: the tap of E did not open the editor (pixel $(pixel 1250 30))"; cat "$log"; exit 1
  fi
  "$X11_CLOSE" "$id"
  wait_for_exit "$GAME_PID" 60 || { cat "$log"; exit 1; }
  GAME_PID=
  echo "run $run: the editor opened"
done
echo "editor tap test passed: $runs of $runs taps opened the editor"
