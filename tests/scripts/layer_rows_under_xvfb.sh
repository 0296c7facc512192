#!/usr/bin/env bash
# The real executable under Xvfb, on a copy of Resources whose level 1 main layer was edited by hand in
# a text editor: row 4 lost its last cell, and row 6 has blanks and a tab after its last comma. Entered
# with the test keys (F1 1), level 1 reads the layer with the short row padded: the log has one line about
# the file, the warning naming line 4, and no line about an unknown tile code or a missing spawn point;
# once the opening dialogue is read through the Solid stands on the floor at its spawn point (the floor's
# edge just below it, at one row over four steps of the game's clock).
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

linked_copy "$game"
layer=Data/Game/Level1_Main.csv
rm -f "$copy/Resources/$layer"
sed -e '4s/[^,]*,$//' -e '6s/$/  \t /' "$real/$layer" >"$copy/Resources/$layer"
[ "$(sed -n 4p "$copy/Resources/$layer" | tr -cd , | wc -c)" = 104 ] &&
  sed -n 6p "$copy/Resources/$layer" | grep -q $',  \t $' ||
  { echo "the layer was not edited as the test means"; exit 1; }

cd "$copy/bin" || exit 1
start_game "$game"

enter_level1

warning="Level1_Main.csv\": line 4 has 104 cells where line 1 has 105; the rest are empty"
[ "$(grep -c -F "Level1_Main.csv" "$log")" = 1 ] && grep -q -F "$warning" "$log" ||
  fail "the log does not have the one warning about the short row"
for complaint in "unknown tile code" "no spawn point" "refused"; do
  ! grep -q -F "$complaint" "$log" || fail "a line of the log has \"$complaint\""
done
await standing || fail "the Solid does not stand on level 1's floor (its edge at row $(floor_edge))"
keep_shot level1_short_row
echo "the Solid stands on the floor, its edge at window row $FLOOR"

close_and_expect_exit_zero
echo "layer rows test passed"
