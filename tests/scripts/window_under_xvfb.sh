#!/usr/bin/env bash
# The real executable under Xvfb: the window is "Tidewell" with a 1280x720 client area, frames run (the
# first logo fades in), and closing the window ends the program with status 0.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

log=$(mktemp)
"$game" >"$log" 2>&1 &
GAME_PID=$!
id=$(wait_for_window Tidewell "$(time_left)") || { cat "$log"; exit 1; }
info=$(xwininfo -id "$id")
width=$(echo "$info" | sed -n 's/.*Width: \([0-9]*\).*/\1/p')
height=$(echo "$info" | sed -n 's/.*Height: \([0-9]*\).*/\1/p')
if [ "$width" != 1280 ] || [ "$height" != 720 ]; then
  echo "client area is ${width}x${height}, expected 1280x720"
  exit 1
fi
if ! xprop -id "$id" WM_CLASS | grep -q '"VHARBOR"'; then
  echo "window class is not VHARBOR: $(xprop -id "$id" WM_CLASS)"
  exit 1
fi
await window_drawn || fail "the window stayed black: no frame drew"
close_and_expect_exit_zero
echo "window test passed"
