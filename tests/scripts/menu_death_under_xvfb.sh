#!/usr/bin/env bash
# The real executable under Xvfb, driven by xdotool: in the menu level the player turns to gas, rises to
# the ceiling and turns back into the Solid. The fall kills it. The first time Right is held from before
# the death: the death message stays open while Right is held and after it is let go, and Right pressed
# again closes it. The second time the message stands alone, and its Home closes the tablet and brings
# back the menu's buttons (no pause page ever shows over the menu level). Closing the window then ends
# the program with status 0. With PLAY_SHOTS naming a folder, a screenshot of each step is kept there.
# ctest timeout: 420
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
  for dy in 0 -1 1; do
    for dx in 0 -1 1; do
      shows $((x + dx)) $((y + dy)) "$w" "$h" "$image" "$columns" "$rows" 80 "$@" && return 0
    done
  done
  return 1
}
mouse_to() { xdotool mousemove --window "$id" $((640 + $1)) $((360 - $2)); }
# Press and release in one go: the game sees the press in one frame and the release in the next. The
# mouse stays until the caller has seen what the click did.
click_at() {
  mouse_to "$1" "$2"
  xdotool mousedown 1 mouseup 1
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
no_death_message() { ! death_message; }
# The pause page's Resume under the mouse shows its hover look.
resume_shown() { shows_near 365 346 100 128 Game/UI_Resume_hover2.png; }
# Polled until the menu's buttons are back: the pause page never shows on the way.
buttons_back_without_pause_page() {
  resume_shown && fail "Home on the death message led to the pause page over the menu level"
  menu_buttons_shown
}

# The game ran at least $1 frames: the drawn cursor, moved each time to a new place on a plain row of the
# tablet (above its Home), is awaited there. A region away from the cursor's last place changes only when
# a frame draws the cursor into it. $2, when given, is checked after every frame.
frames_under_tablet() {
  local count=$1 check=${2:-true} step x before
  for ((step = 0; step < count; step++)); do
    x=$((-300 + (step % 15) * 40))
    before=$(region_sum "$(client_x $((x - 4)))" "$(client_y $((-100 + 4)))" 24 30)
    mouse_to "$x" -100
    cursor_came() { [ "$(region_sum "$(client_x $((x - 4)))" "$(client_y $((-100 + 4)))" 24 30)" != "$before" ]; }
    await cursor_came || return 1
    "$check" || return 1
  done
}

# Splash and title screen; the mouse away from the buttons.
enter_menu_level menu_buttons_shown
mouse_to -500 300
keep_shot 1-menu

# The gas rises to the ceiling (five seconds of game time at least: 40 steps of the lantern's flame, less
# a few where the cloud passes it), and the Solid falls from there.
# A key held from before the death: Right goes down as the Solid falls and stays down while the message
# opens. The message stays for many frames; letting Right go does not close it either; Right pressed
# again does.
xdotool key --window "$id" d
game_steps 40 $LANTERN_REGION || fail "the game's clock stood still"
xdotool key --window "$id" a
xdotool keydown --window "$id" Right
await death_message || { xdotool keyup Right; fail "no death message, or closed at once, with Right held across the death"; }
keep_shot 2-held
frames_under_tablet 30 death_message || { xdotool keyup Right; fail "the key held from before the death closed its message"; }
xdotool keyup --window "$id" Right
frames_under_tablet 10 death_message || fail "letting go of the held key closed the death message"
keep_shot 3-released
echo "the death message stayed open with Right held across the death, and after its release"
xdotool key --window "$id" Right
await no_death_message || fail "Right pressed again left the death message on screen"
echo "Right pressed again closed the death message"
# The cursor away from the panel's bottom strip, which the check compares.
mouse_to -500 300
await menu_buttons_shown || fail "the menu's buttons did not come back after the death message closed"
# The Solid's respawn takes keys only once it ends: three seconds of game time, 20 steps of the lantern.
game_steps 20 $LANTERN_REGION || fail "the game's clock stood still after the respawn"

# The same rise and fall from the checkpoint, no key held.
xdotool key --window "$id" d
game_steps 40 $LANTERN_REGION || fail "the game's clock stood still"
xdotool key --window "$id" a
await death_message || fail "no death message after the fall in the menu level"
menu_buttons_shown && fail "the menu's buttons stand beside the death message"
keep_shot 4-death
echo "the Solid died in the menu level; the death message stands alone"

click_at 0 -203
await no_death_message || fail "Home left the death message on screen"
# Where the pause page's Resume would be: its hover look would show at once.
mouse_to -225 -50
await buttons_back_without_pause_page || fail "the menu's buttons did not come back after Home"
keep_shot 5-back
echo "Home on the death message brought back the menu's buttons, with no pause page"

close_and_expect_exit_zero
echo "menu death test passed"
