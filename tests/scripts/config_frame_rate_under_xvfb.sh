#!/usr/bin/env bash
# The real executable under Xvfb, started on a copy of Resources whose config.json asks for 1 FPS: the
# game logs one line naming config.json and the value, runs at 60 instead, and its splash screen moves
# on to the title by itself (no key cuts a logo short); closing the window ends it with status 0.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

# The copy: folders of our own, files linked to the real ones but config.json.
linked_copy "$game"
rm -f "$copy/Resources/Data/config.json"
echo '[ { "Window": { "Width": 1280, "Height": 720, "MAX FPS": 1, "Fullscreen": false } } ]' \
  >"$copy/Resources/Data/config.json"

cd "$copy/bin" || exit 1
start_game "$game"

# The warning is written before the window is made: it is in the log already.
warnings=$(grep -c -F config.json "$log")
[ "$warnings" = 1 ] || fail "$warnings lines name config.json, not 1"
grep -F config.json "$log" | grep -q -F '"MAX FPS" 1 is outside 20 to 1000; using 60' ||
  fail "the line naming config.json does not name the frame rate 1 and the 60 used instead"

# The splash's four logos take about ten seconds of game time; at one frame a second they took minutes.
# The title's moon is bright.
title_shown() {
  local red green blue
  read -r red green blue < <(pixel 1147 118)
  [ "${red:-0}" -ge 230 ]
}
await title_shown || fail "the splash screen did not reach the title"

close_and_expect_exit_zero
echo "frame rate config test passed"
