#!/usr/bin/env bash
# The real executable under Xvfb goes from the title screen into the main game state: Esc skips the
# splash logos, a held key on the title screen fades into the game, and level 0 is drawn (the menu's
# Start and Quit buttons and its panel where they belong, and the mouse cursor where the mouse is, all
# read back from the X server). Closing the window then ends the program with status 0. With GAME_SHOT
# set, a screenshot of level 0 is kept there as a PNG.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

start_game "$game"
xdotool mousemove --window "$id" 200 500

# A button shows one of its looks; which one is the menu's business.
button_shown() {
  local x=$1 y=$2 name=$3
  shows "$x" "$y" 192 64 "$textures/Game/UI_MainMenu_${name}_normal.png" 5 1 80 ||
    shows "$x" "$y" 192 64 "$textures/Game/UI_MainMenu_${name}_hover.png" 1 1 80 ||
    shows "$x" "$y" 192 64 "$textures/Game/UI_MainMenu_${name}_click.png" 5 1 80
}
menu_shown() {
  button_shown 769 153 Start && button_shown 769 378 Quit &&
    shows 753 142 225 336 "$textures/Game/UI_MainMenu_BlackBackground.png" 1 1 80 0 304 225 32
}

# Esc cuts each splash logo short; then a held key on the title screen starts the fade into the game.
wait_for_title || fail "no title screen"
xdotool keydown x
if ! await menu_shown; then
  xdotool keyup x
  for check in "769 153 192 64 Game/UI_MainMenu_Start_hover.png 1 1" "769 378 192 64 Game/UI_MainMenu_Quit_hover.png 1 1" \
    "753 142 225 336 Game/UI_MainMenu_BlackBackground.png 1 1 0 304 225 32"; do
    set -- $check
    echo "$5 at $1,$2: $("$X11_MATCH" "$id" "$1" "$2" "$3" "$4" "$textures/$5" "${@:6}") (matched, compared)"
  done
  fail "level 0's menu never showed"
fi
xdotool keyup x
# The cursor's top-left corner is at the mouse point (give or take the pointer's own rounding).
cursor_near() {
  local x=$1 y=$2 dx dy
  for dy in 0 1 2 3; do
    for dx in 0 1 -1; do
      shows $((x + dx)) $((y + dy)) 12 22 "$textures/Engine/Game/UI_Cursor.png" 1 1 80 && return 0
    done
  done
  return 1
}
xdotool mousemove --window "$id" 450 300
await cursor_near 450 300 || fail "no cursor at the mouse point in level 0"
[ -n "${GAME_SHOT:-}" ] && "$X11_GRAB" "$id" "$GAME_SHOT" >/dev/null
echo "level 0 drawn with its menu and the cursor"

close_and_expect_exit_zero
echo "game test passed"
