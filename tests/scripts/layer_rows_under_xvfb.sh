#!/usr/bin/env bash
# The real executable under Xvfb, on a copy of Resources whose level 1 main layer was edited by hand in
# a text editor: row 4 lost its last cell, row 6 has blanks and a tab after its last comma, and a cell of
# row 3 in the air became "3_1_7x" (text after a code). The tile-map editor (E on the title, S, "Load from
# CSV", the layer chosen in the dialog) refuses the layer with one line naming the file, line 3, column 10
# and the cell. Entered with the test keys (F1 1), level 1 reads the layer with the short row padded: the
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
