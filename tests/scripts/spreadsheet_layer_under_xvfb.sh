#!/usr/bin/env bash
# The real executable under Xvfb, on a copy of Resources whose level 1 main layer is saved the way a
# spreadsheet saves it: a byte order mark, every cell quoted, CRLF line ends. Entered with the test keys
# (F1 1), level 1 reads the layer whole: no line about an unknown tile code, a missing spawn point or the
# file itself, and once the opening dialogue is read through the Solid stands on the floor: the floor's
# yellow and black edge shows just below it (the camera keeps the body 100 below the window centre) at
# one row over four steps of the game's clock. Without the layer there is no floor to show.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

# The copy: folders of our own, files linked to the real ones except the layer rewritten here.
linked_copy "$game"
layer=Data/Game/Level1_Main.csv
rm -f "$copy/Resources/$layer"
{
  printf '\xEF\xBB\xBF'
  sed -e 's/\r$//' -e 's/[^,]*/"&"/g' -e 's/$/\r/' "$real/$layer"
} >"$copy/Resources/$layer"
[ "$(head -c 8 "$copy/Resources/$layer")" = $'\xEF\xBB\xBF"0","' ] && grep -q $',""\r$' "$copy/Resources/$layer" ||
  { echo "the layer was not rewritten as a spreadsheet saves it"; exit 1; }

cd "$copy/bin" || exit 1
start_game "$game"

enter_level1

for complaint in "unknown tile code" "no spawn point" "Level1_Main.csv"; do
  ! grep -q -F "$complaint" "$log" || fail "a line of the log has \"$complaint\""
done
await standing || fail "the Solid does not stand on level 1's floor (its edge at row $(floor_edge))"
keep_shot level1
echo "the Solid stands on the floor, its edge at window row $FLOOR"

close_and_expect_exit_zero
echo "spreadsheet layer test passed"
