#!/usr/bin/env bash
# Started from a folder without ../Resources, the game says what it could not find, relative to where,
# and how to start it, then exits with status 1 before opening a window.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

folder=$(mktemp -d)
mkdir -p "$folder/bin"
log=$(mktemp)
(cd "$folder/bin" && timeout -s KILL 60 "$game" >"$log" 2>&1)
status=$?
if [ "$status" = 137 ]; then
  echo "the game hung when started from $folder/bin"; cat "$log"; exit 1
fi
if [ "$status" != 1 ]; then
  echo "exit status $status, expected 1"; cat "$log"; exit 1
fi
expected="Tidewell: cannot find ../Resources/Data/datapath_engine.txt relative to $folder/bin; start it from build/bin or with tools/play.sh"
if ! grep -qxF "$expected" "$log"; then
  echo "no clear message; expected: $expected"; cat "$log"; exit 1
fi
# Nothing else is said: the message is not buried under the consequences.
if [ "$(wc -l <"$log")" != 1 ]; then
  echo "more than the one line:"; cat "$log"; exit 1
fi
if xwininfo -root -tree | grep -q '"Tidewell"'; then
  echo "a window was left behind"; exit 1
fi
rm -rf "$folder"
echo "wrong-folder test passed: $expected"
