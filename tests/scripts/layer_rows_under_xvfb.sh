#!/usr/bin/env bash
# The real executable under Xvfb, on a copy of Resources whose level 1 main layer was edited by hand in
# a text editor: row 4 lost its last cell, row 6 has blanks and a tab after its last comma, and a cell of
# row 3 in the air became "3_1_7x" (text after a code). In the tile-map editor (E on the title, S, "Load
# from CSV") the dialog is first given a named pipe's full path: OK leaves it open with a red line as long
# as "<path>: it is a pipe, not a regular file", and the editor goes on (Cancel closes the dialog, which
# opens again). The layer, chosen in the dialog, is refused with one line naming the file, line 3, column
# 10 and the cell. Entered with the test keys (F1 1), level 1 reads the layer with the short row padded: the
# log has two lines about the file, the warning naming line 4 and the unknown tile code "3_1_7x", and
# no line about a missing spawn point; once the opening dialogue is read through the Solid stands on the
# floor at its spawn point (the floor's edge just below it, at one row over four steps of the game's
# clock).
# ctest timeout: 420
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

linked_copy "$game"
layer=Data/Game/Level1_Main.csv
rm -f "$copy/Resources/$layer"
sed -e '4s/[^,]*,$//' -e '6s/$/  \t /' -e '3s/^\(\([^,]*,\)\{9\}\)0,/\13_1_7x,/' "$real/$layer" >"$copy/Resources/$layer"
[ "$(sed -n 4p "$copy/Resources/$layer" | tr -cd , | wc -c)" = 104 ] &&
  sed -n 6p "$copy/Resources/$layer" | grep -q $',  \t $' &&
  [ "$(sed -n 3p "$copy/Resources/$layer" | cut -d, -f10)" = 3_1_7x ] ||
  { echo "the layer was not edited as the test means"; exit 1; }

# A named pipe with no writer: the dialog names it, on one line of its 76 characters. It is made in /tmp,
# whatever TMPDIR says, so its path is short enough.
pipe=$(mktemp -u /tmp/tidewell-pipe.XXXXXX)
mkfifo "$pipe" || { echo "cannot make a named pipe at $pipe"; exit 1; }
trap 'stop_xvfb; rm -rf "$copy" "$pipe"' EXIT
named="$pipe: it is a pipe, not a regular file"

cd "$copy/bin" || exit 1

# The editor: its grey clear colour in the top-right corner, the blue title bar of a window of the GUI.
editor_shown() { [ "$(pixel 1250 30)" = "51 51 51" ]; }
title_bar_at() {
  local red green blue
  read -r red green blue < <(pixel "$1" "$2")
  [ "${blue:-0}" -ge $((${red:-0} + 30)) ]
}
# The "Attributes" window's title bar at the top left, the file dialog's across the middle, and its
# chosen row (in the same blue).
attributes_shown() { title_bar_at 200 19; }
dialog_shown() { title_bar_at 640 188; }
chosen_row() { title_bar_at 700 290; }
click() { xdotool mousemove --window "$id" "$1" "$2" click 1; }
dialog_gone() { ! dialog_shown; }
# Pixels of a region (x y w h) in a colour's bounds (R0 R1 G0 G1 B0 B1); -1 when the window is unreadable.
ink() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" --count "$@" 2>/dev/null || echo -1
}
# Whether the line of text from column $1, in the $3 rows from row $2, is $4 characters long in the GUI's
# font (7 pixels each, the ink in the middle 5): ink of the colour $5 ... in its first and its last
# character and none after them up to the dialog's inner edge (the text cursor, just after the last, left
# out).
line_of_length() {
  local x=$1 y=$2 rows=$3 end=$(($1 + 7 * $4))
  shift 4
  [ "$(ink $((x + 1)) "$y" 5 "$rows" "$@")" -gt 0 ] && [ "$(ink $((end - 6)) "$y" 5 "$rows" "$@")" -gt 0 ] &&
    [ "$(ink $((end + 1)) "$y" $((911 - end)) "$rows" "$@")" = 0 ]
}
# The path field holds $1 characters (white); its text cursor (a white upright line, blinking) stands after
# the $1th character; the dialog's red error line, under the field, holds $1 characters.
path_field_holds() { line_of_length 372 490 18 "$1" 200 255 200 255 200 255; }
text_cursor_after() { [ "$(ink $((372 + 7 * $1 - 1)) 492 3 14 200 255 200 255 200 255)" -ge 8 ]; }
# The field's $1 characters chosen: the blue behind chosen text across them.
text_chosen() { [ "$(ink 372 492 $((7 * $1)) 14 0 80 0 80 100 200)" -ge $((7 * $1)) ]; }
error_line_reads() { line_of_length 368 508 20 "$1" 200 255 60 120 60 120; }
refusal="Tile-map editor: \"$copy/Resources/$layer\" refused: line 3, column 10: bad tile code \"3_1_7x\""
editor_refused() { grep -q -F "$refusal" "$log"; }

start_game "$game"
xdotool mousemove --window "$id" 100 100
wait_for_title || fail "no title screen"
xdotool keydown e keyup e
await editor_shown || fail "E did not open the editor"
xdotool keydown s keyup s
await attributes_shown || fail "S did not show the \"Attributes\" window"
click 160 223 # "Load from CSV"
await dialog_shown || fail "\"Load from CSV\" did not open the file dialog"
# The pipe's path typed over the folder's in the path field, then OK. Taken for a missing file, its line
# would read "No such file: <path>", 20 characters shorter. Ctrl+A waits for the field's text cursor (the
# field taking keys), and Ctrl is held until the text is chosen: let go with the tap of A, its release
# could reach the GUI before A does.
start="$copy/Resources/Data/Game/"
click 880 498
await text_cursor_after ${#start} || fail "a click in the path field did not put its text cursor after $start"
xdotool keydown ctrl
xdotool key a
await text_chosen ${#start} || { xdotool keyup ctrl; fail "Ctrl+A did not choose the path field's text"; }
xdotool keyup ctrl
# The pointer out of the field's way.
xdotool mousemove --window "$id" 640 650
xdotool type "$pipe"
await path_field_holds ${#pipe} || fail "the path field does not hold the pipe's path $pipe"
click 428 521
await error_line_reads ${#named} || fail "OK on the pipe did not leave the dialog open with the line: $named"
keep_shot dialog_names_the_pipe
echo "the dialog named the pipe on its error line: $named"
click 555 538 # Cancel, a line lower under the error
await dialog_gone || fail "Cancel did not close the dialog after the pipe"
click 160 223
await dialog_shown || fail "\"Load from CSV\" did not open the file dialog again after the pipe"
# Level1_Main.csv in the listing of the game's data folder, which the dialog opens on; once its row is
# chosen (filled blue), OK.
click 428 290
await chosen_row || fail "Level1_Main.csv was not chosen in the dialog"
click 428 521
await editor_refused || fail "the editor did not refuse the layer with the line: $refusal"
[ "$(grep -c -F "Level1_Main.csv" "$log")" = 1 ] || fail "the editor's load gave more than its one line"
keep_shot editor_refused
echo "the editor refused the layer: $(grep -F "$refusal" "$log")"
close_and_expect_exit_zero

start_game "$game"

enter_level1

warning="Level1_Main.csv\": line 4 has 104 cells where line 1 has 105; the rest are empty"
unknown="Level1_Main.csv\": unknown tile code \"3_1_7x\""
[ "$(grep -c -F "Level1_Main.csv" "$log")" = 2 ] && grep -q -F "$warning" "$log" && grep -q -F "$unknown" "$log" ||
  fail "the log does not have the warning about the short row and the line about the unknown code alone"
for complaint in "no spawn point" "refused"; do
  ! grep -q -F "$complaint" "$log" || fail "a line of the log has \"$complaint\""
done
await standing || fail "the Solid does not stand on level 1's floor (its edge at row $(floor_edge))"
keep_shot level1_short_row
echo "the Solid stands on the floor, its edge at window row $FLOOR"

close_and_expect_exit_zero
echo "layer rows test passed"
