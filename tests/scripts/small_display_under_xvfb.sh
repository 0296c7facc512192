#!/usr/bin/env bash
# The real executable under an Xvfb screen of 1024 x 768, too small for the shipped 1280 x 720 window:
# the window opens at 1024 x 576, the largest 16:9 size that fits, with one line naming config.json and
# both sizes; frames draw, and closing the window ends the program with status 0.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb 1024x768

start_game "$game"
info=$(xwininfo -id "$id")
width=$(echo "$info" | sed -n 's/.*Width: \([0-9]*\).*/\1/p')
height=$(echo "$info" | sed -n 's/.*Height: \([0-9]*\).*/\1/p')
[ "$width" = 1024 ] && [ "$height" = 576 ] || fail "the window is ${width}x${height}, not 1024x576"

warnings=$(grep -c -F config.json "$log")
[ "$warnings" = 1 ] || fail "$warnings lines name config.json, not 1"
grep -F config.json "$log" | grep -q -F "window 1280 x 720 does not fit the 1024 x 768 display; using 1024 x 576" ||
  fail "the line naming config.json does not name the window, the display and the size used"

await window_drawn || fail "the window stayed black: no frame drew"

close_and_expect_exit_zero
echo "small display test passed"
