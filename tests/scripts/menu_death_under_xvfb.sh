#!/usr/bin/env bash
# The real executable under Xvfb, driven by xdotool: in the menu level How to play is clicked, then the
# player turns to gas, rises to the ceiling and turns back into the Solid. The fall kills it behind
# the page; the death message then stands alone, its Home leads to the pause page with no menu panel
# over it, and that page's Resume closes the tablet: the player comes back and the menu's page with it.
# With PLAY_SHOTS naming a folder, a screenshot of each step is kept there.
# ctest timeout: 120
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

start_game "$game"

# At least 80 percent of the compared pixels of the image's first cell drawn at (x, y), w x h, or a pixel
# off (a quad centred between pixels rounds either way). Arguments after the columns
# and rows, when given, pick the part of the quad to compare.
shows_near() {
  local x=$1 y=$2 w=$3 h=$4 image=$5 columns=${6:-1} rows=${7:-1} dx dy
  shift 7 2>/dev/null || shift $#
  for dy in -1 0 1; do
    for dx in -1 0 1; do
      shows $((x + dx)) $((y + dy)) "$w" "$h" "$image" "$columns" "$rows" 80 "$@" && return 0
    done
  done
  return 1
}
mouse_to() { xdotool mousemove --window "$id" $((640 + $1)) $((360 - $2)); }
click_at() {
  mouse_to "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep 0.3 # a click is a release seen over the button: the mouse stays until a frame has seen it
}

# A button shows one of its looks; the panel behind the four shows its bottom strip.
button_shown() {
  local y=$1 name=$2
  shows_near 769 "$y" 192 64 "Game/UI_MainMenu_${name}_normal.png" 5 1 ||
    shows_near 769 "$y" 192 64 "Game/UI_MainMenu_${name}_hover.png" ||
    shows_near 769 "$y" 192 64 "Game/UI_MainMenu_${name}_click.png" 5 1
}
menu_buttons_shown() {
  button_shown 153 Start && button_shown 378 Quit &&
    shows_near 753 142 225 336 Game/UI_MainMenu_BlackBackground.png 1 1 0 304 225 32
}
# Its words: the plain panel around them looks much like the tablet's.
death_message() { shows_near 365 325 550 70 Game/UI_Text_DeathMessage.png 1 1 100 20 350 30; }
# The pause page's Resume under the mouse shows its hover look.
resume_shown() { shows_near 365 346 100 128 Game/UI_Resume_hover2.png; }
no_resume() { ! resume_shown; }
home_shown() { shows_near 540 513 200 100 Game/UI_PauseMenu_HomeButton2.png; }

# Splash and title screen.
enter_menu_level menu_buttons_shown
sleep 0.5

# How to play opened; behind its page the player turns to gas, rises to the ceiling (given time to
# spare: the machine may be slow) and falls from there as the Solid.
click_at 225 100
within 20 home_shown || fail "How to play showed no page"
xdotool key --window "$id" d
sleep 6
xdotool key --window "$id" a
within 20 death_message || fail "no death message (standing alone) after the fall in the menu level"
keep_shot 1-death
echo "the Solid died behind the How to play page"

click_at 0 -203
mouse_to -225 -50
within 10 resume_shown || fail "Home on the death message led to no pause page"
keep_shot 2-pause-page
menu_buttons_shown && fail "the menu's panel is drawn over the pause page"
echo "the pause page stands alone"

# The mouse stays over Resume: its hover look goes with the tablet.
click_at -225 -50
within 20 no_resume || fail "Resume left the tablet open"
within 20 home_shown || fail "the menu's How to play page did not come back"
keep_shot 3-back
echo "Resume closed the tablet and the menu's page came back"
"$X11_CLOSE" "$id"
wait_for_exit "$GAME_PID" 60 || { cat "$log"; exit 1; }
echo "menu death test passed"
