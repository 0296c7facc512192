#!/usr/bin/env bash
# The real executable under Xvfb: the test keys take the game to level 2 (F1 2), where the Solid lies
# asleep, and on to level 4 (4) without waking it. Once level 4's opening dialogue is read through, Left
# held for three steps of the game's clock walks the Solid: the camera follows it, so the view beside it
# moves. A Solid still held by level 2's sleep leaves the view as it was.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb
linked_copy "$game"
cd "$copy/bin" || exit 1
start_game "$game"

# Level 4's view left of the Solid (its left wall and the room's start) is still over two steps of the
# game's clock: the camera has come to rest. Sets VIEW, a number that changes with any of its pixels.
VIEW_REGION="300 250 260 200"
view_still() {
  VIEW=$(region_sum $VIEW_REGION)
  game_steps 2 $STATE_ICON_REGION && [ "$(region_sum $VIEW_REGION)" = "$VIEW" ]
}

enter_menu_level
xdotool key F1 2
await dialogue_shown || fail "level 2 opened with no dialogue"
keep_shot level2_asleep
level2_line=$(dialogue_text)
echo "level 2 entered, the Solid asleep"
xdotool key 4
# Level 2's dialogue goes with its level; level 4 opens with a line of its own. The loading picture fades
# over level 2's box and off level 4's, so a line is level 4's only once it stands still over two steps of
# the game's clock: a box seen through the fade would be read through before level 4's opens.
level4_opened() {
  local line
  dialogue_shown && line=$(dialogue_text) && [ "$line" != "$level2_line" ] &&
    game_steps 2 $STATE_ICON_REGION && dialogue_shown && [ "$(dialogue_text)" = "$line" ]
}
await level4_opened || fail "level 4 opened with no dialogue of its own"
read_through || fail "level 4's opening dialogue stayed open"
echo "level 4 entered"
await view_still || fail "level 4's view does not come to rest"
start=$VIEW
keep_shot level4_before
# Left, towards the wall: the saw's path lies to the right.
xdotool keydown Left
game_steps 3 $STATE_ICON_REGION
xdotool keyup Left
await view_still || fail "level 4's view does not come to rest after Left"
keep_shot level4_walked
[ "$VIEW" != "$start" ] || fail "Left held does not walk the Solid in level 4: the view stays where it was"
echo "the Solid walked in level 4"

close_and_expect_exit_zero
echo "asleep level change test passed"
