#!/usr/bin/env bash
# The real executable under Xvfb, played the way a person would with the keyboard and the mouse: the
# splash (Esc cuts each logo), the title screen (a held key), the menu level's Start button clicked
# with the cursor, level 1: the player walked right for a second, turned to gas under the matter-state
# bar, Esc and the tablet, Quit, Yes, and the program ends with status 0. What should be on screen is read back from the
# X server at each step. With PLAY_SHOTS naming a folder, a screenshot of each step is kept there.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

start_game "$game"

# A still image at (x, y) or a pixel to the right or below: a quad centred between pixels rounds
# either way.
shows_near() {
  local dx dy
  for dy in 0 1; do
    for dx in 0 1; do
      shows $(($1 + dx)) $(($2 + dy)) "$3" "$4" "$5" 1 1 80 && return 0
    done
  done
  return 1
}
mouse_to() { xdotool mousemove --window "$id" "$(client_x "$1")" "$(client_y "$2")"; }
# The press and the release reach the game in frames of their own; the mouse stays where it is.
click_at() {
  mouse_to "$1" "$2"
  xdotool mousedown 1 mouseup 1
}
# The upper part of the window, clear of the player, its prompts, the state bar and the dialogue box:
# it changes when the camera follows the player.
scene() { region_sum 250 50 780 300; }
# A grid of pixels around where the camera keeps the player (100 below the window centre), as text.
around_player() {
  local x y
  for y in 420 460 500; do
    for x in 580 640 700; do
      ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" --pixel "$x" "$y"
    done
  done
}
# At least a third of the window's central third is lit.
not_black() {
  local width height lit total
  read -r width height lit total < <(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id")
  [ "$total" -gt 0 ] && [ $((lit * 3)) -ge "$total" ]
}

# Splash and title screen.
enter_menu_level
keep_shot 1-menu

# The cursor is drawn where the mouse is (its top-left corner at the mouse point, give or take the
# pointer's own rounding); over Start the button shows its hover look.
cursor_at() {
  local dx dy
  for dy in 0 1 2 3; do
    for dx in 0 1 -1; do
      shows $(($1 + dx)) $(($2 + dy)) 12 22 Engine/Game/UI_Cursor.png 1 1 80 && return 0
    done
  done
  return 1
}
xdotool mousemove --window "$id" 450 300
await cursor_at 450 300 || fail "no cursor at the mouse point in level 0"
mouse_to 225 175
await shows 769 153 192 64 Game/UI_MainMenu_Start_hover.png 1 1 80 || fail "Start shows no hover look"
keep_shot 2-hover
click_at 225 175
echo "Start clicked in level 0"

# Level 1: the menu goes.
menu_gone() { ! menu_shown; }
await menu_gone || fail "the menu stayed after Start"
keep_shot 3-level1
echo "level 1 entered"

# The intro: the spawner brings the player in and the scientist's first dialogue opens; Return through
# it. Then Right is held until the camera follows the player (the scene above it moves).
await dialogue_shown || fail "level 1 opened with no dialogue"
read_through || fail "the opening dialogue stayed open"
keep_shot 4-standing
still=$(around_player)
before=$(scene)
scene_moved() { [ "$(scene)" != "$before" ]; }
xdotool keydown Right
await scene_moved || { xdotool keyup Right; fail "nothing moved while Right was held"; }
xdotool keyup Right
walked=$(around_player)
keep_shot 5-walked
[ "$walked" != "$still" ] || fail "nothing moved around the player while Right was held"
not_black || fail "level 1 is drawn black"
echo "the player walks in level 1"

# The state bar fades after a change of form but stays opaque while the player is gas: Return through
# any dialogue the walk ran into (it holds the forms), D, and the bar shows the D key.
read_through || fail "a dialogue stayed open"
xdotool key --window "$id" d
await shows_near 50 170 150 60 Game/UI_StateButton_D2.png || fail "no state bar with the gas key in level 1"
keep_shot 6-gas
echo "level 1 shows the state bar"

# Esc: as gas the tablet opens at once; Quit asks, Yes ends the program.
xdotool key --window "$id" Escape
mouse_to 225 -50
await shows_near 815 346 100 128 Game/UI_Quit_hover2.png || fail "no tablet with its Quit button after Esc"
keep_shot 7-tablet
echo "Esc opened the tablet"
click_at 225 -50
await shows_near 744 362 192 96 Game/UI_Quit_Yes_hover.png || fail "Quit asked nothing"
keep_shot 8-confirm
click_at 225 -50
wait_for_exit "$GAME_PID" "$(time_left)" || { cat "$log"; exit 1; }
if [ "$EXIT_STATUS" != 0 ]; then
  echo "exit status $EXIT_STATUS after Quit, Yes"; cat "$log"; exit 1
fi
echo "play test passed"
