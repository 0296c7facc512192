#!/usr/bin/env bash
# The designer's tools in the real executable under Xvfb, worked with the keyboard and the mouse in the
# menu level: F1 turns the test keys on, F2 shows the inspector window (its region of the window changes),
# a click on the lantern in the level shows the lantern's panels (their green field labels are read back
# from the window), F4 draws every collider's outline (green appears on the edge of the player's box), and
# F1 takes both away again. With PLAY_SHOTS naming a folder, a screenshot of each step is kept there.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

start_game "$game"

quiet() { ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$@"; }
green() { quiet "$X11_GREEN" "$id" "$@"; }
# The region as a checksum of its pixels (every 40th, read in one go).
region() {
  local x y points=()
  for y in $(seq "$2" 40 "$4"); do for x in $(seq "$1" 40 "$3"); do points+=("$x" "$y"); done; done
  quiet "$X11_GRAB" "$id" --pixel "${points[@]}" | md5sum
}
key() { xdotool key --window "$id" "$1"; }

# The inspector's place (its first use), and the player's box (50 x 100, centred 100 below the window
# centre) with a margin.
inspector="880 20 380 640"
around_player="590 440 100 130"

# Splash and title screen into the menu level; the picture in the inspector's place is taken once it
# holds still (the menu's buttons end their animations) over a few steps of the game's clock.
enter_menu_level
xdotool mousemove --window "$id" 100 100
settled() {
  local before
  before=$(region 880 20 1260 660)
  game_steps 3 $LANTERN_REGION && [ "$(region 880 20 1260 660)" = "$before" ]
}
await settled || fail "the menu never held still"
keep_shot 1-menu

before=$(region 880 20 1260 660)
[ "$(green $inspector)" -lt 5 ] || fail "green in the inspector's place before it was opened"
key F2
game_steps 3 $LANTERN_REGION || fail "the game's clock stood still"
[ "$(region 880 20 1260 660)" = "$before" ] || fail "F2 without the test keys changed the window"
key F1
key F2
opened() { [ "$(region 880 20 1260 660)" != "$before" ]; }
await opened || fail "F1, F2 showed no inspector window"
keep_shot 2-inspector
[ "$(green $inspector)" -lt 5 ] || fail "panels shown before an object was chosen"
echo "F1, F2 opened the inspector"

# The lantern (896, -448 in the level) stands right of the player, whom the camera keeps 100 below the
# window centre; its box is 32 x 64. The press and the release reach the game in frames of their own.
xdotool mousemove --window "$id" 768 515
xdotool mousedown 1 mouseup 1
panels() { [ "$(green $inspector)" -ge 30 ]; }
await panels || fail "a click on the lantern showed no panels"
keep_shot 3-lantern
echo "a click on the lantern showed its panels"

[ "$(green $around_player)" -lt 5 ] || fail "green around the player before F4"
key F4
outlined() { [ "$(green $around_player)" -ge 40 ]; }
await outlined || fail "F4 drew no outline around the player"
keep_shot 4-outlines
echo "F4 drew the colliders"

key F1
closed() { [ "$(green $inspector)" -lt 5 ] && [ "$(green $around_player)" -lt 5 ]; }
await closed || fail "F1 left the inspector or the outlines on"
echo "inspector test passed"
