#!/usr/bin/env bash
# The menu level's credits as a player meets them in the real executable: the Credits button clicked,
# then every page turned with left clicks at the same spot, in reading order (each page read back from
# the window against its row of the sheet). The left click past the last page closes the credits, and
# the Credits button under the cursor stays a button: nothing opens again. With PLAY_SHOTS naming a
# folder, a screenshot of each page is kept there.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

start_game "$game"

# The press and the release reach the game in frames of their own; the mouse stays where it is.
click_at() {
  xdotool mousemove --window "$id" "$(client_x "$1")" "$(client_y "$2")"
  xdotool mousedown 1 mouseup 1
}

enter_menu_level

# The credits page: 800 x 440 at the window centre (a screen unit is about 1.006 pixels).
page_x=238 page_y=139 page_w=805 page_h=443
page_shown() { shows $page_x $page_y $page_w $page_h Game/UI_Credits.png 1 10 70 "$1"; }
# Which row of the sheet the window shows, or -1.
row_shown() {
  local row
  for row in $(seq 0 9); do
    page_shown "$row" && { echo "$row"; return; }
  done
  echo -1
}

# Click 1 opens the credits on the sheet's top row; clicks 2 to 10 turn to the rows below, in order.
click_at 225 25
await page_shown 0 || fail "the Credits button opened no first page"
keep_shot credits-1
echo "click 1: page 1 of the credits"
for click in $(seq 2 10); do
  want=$((click - 1))
  click_at 225 25
  await page_shown "$want" || fail "click $click: the window shows row $(row_shown), not row $want"
  keep_shot "credits-$click"
  echo "click $click: page $click of the credits"
done

# Click 11 closes the credits; the Credits button under the cursor opens nothing, for ten steps of the
# lantern's flame (a second and a half of game time) after the buttons are back.
click_at 225 25
credits_button() { shows 769 303 192 64 Game/UI_MainMenu_Credits_hover.png 1 1 80; }
await credits_button || fail "the menu's buttons did not come back after the closing click"
keep_shot credits-closed
[ "$(row_shown)" = -1 ] || fail "a credits page is on screen after the closing click"
game_steps 10 $LANTERN_REGION || fail "the lantern went out of sight after the closing click"
[ "$(row_shown)" = -1 ] && credits_button || fail "the credits opened again after the closing click"
echo "click 11 closed the credits and opened nothing"

kill "$GAME_PID" 2>/dev/null
wait "$GAME_PID" 2>/dev/null
echo "credits test passed"
