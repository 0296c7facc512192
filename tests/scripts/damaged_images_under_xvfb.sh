#!/usr/bin/env bash
# The real executable under Xvfb, started on a copy of Resources with four damaged files: a config.json
# asking for a window 100,000 wide, a splash logo whose PNG header claims 16,385 x 16,000 pixels, a
# tileset cut in half, and a named pipe in place of the font (opening it would wait for a writer for
# ever). The game reaches the title in a 1280 x 720 window and then the menu level, and logs one line
# naming each file, once; closing the window ends it with status 0.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

# The copy: folders of our own, files linked to the real ones except those damaged here.
linked_copy "$game"
damage() { rm -f "$copy/Resources/$1"; }
damage Data/config.json
echo '[ { "Window": { "Width": 100000, "Height": 720, "MAX FPS": 60, "Fullscreen": false } } ]' \
  >"$copy/Resources/Data/config.json"
logo=Textures/Game/Logo_Kestrel_Engine.png
damage "$logo"
"$PNG_CLAIM" "$real/$logo" "$copy/Resources/$logo" 16385 16000 || { echo "cannot make the oversized logo"; exit 1; }
tileset=Textures/Game/Tilesheet_Default.png
damage "$tileset"
head -c $(($(stat -c %s "$real/$tileset") / 2)) "$real/$tileset" >"$copy/Resources/$tileset"
font=Textures/Game/FenwrightFont.png
damage "$font"
mkfifo "$copy/Resources/$font"

cd "$copy/bin" || exit 1
start_game "$game"

# Exactly one line of the log names the file ($1), with the reason ($2) on it.
named_once() {
  [ "$(grep -c -F "$1" "$log")" = 1 ] && grep -F "$1" "$log" | grep -q -F "$2"
}

info=$(xwininfo -id "$id")
width=$(echo "$info" | sed -n 's/.*Width: \([0-9]*\).*/\1/p')
height=$(echo "$info" | sed -n 's/.*Height: \([0-9]*\).*/\1/p')
[ "$width" = 1280 ] && [ "$height" = 720 ] || fail "the window is ${width}x${height}, not the default 1280x720"
named_once config.json "does not fit" || fail "no single line names config.json"

wait_for_title || fail "no title screen"
await named_once Logo_Kestrel_Engine.png "at most 8,192 x 8,192" ||
  fail "no single line names the oversized logo"

enter_menu_level
await named_once Tilesheet_Default.png "truncated" || fail "no single line names the cut tileset"
await named_once FenwrightFont.png "it is a pipe, not a regular file" || fail "no single line names the font's pipe"

# Nothing else was refused.
refused=$(grep -c -E "Cannot load image|config.json" "$log")
[ "$refused" = 4 ] || fail "$refused lines of refusals, not 4"

close_and_expect_exit_zero
echo "damaged images test passed"
