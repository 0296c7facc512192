#!/usr/bin/env bash
# The real executable under Xvfb, on a copy of Resources where three data files are not files: the sound
# database, the dialogue file and level 1's main layer. In one run they are an endless device (a link to
# /dev/zero), a named pipe and a pipe; in the other the kinds are swapped. Each is named by one line of
# the log as it is met (the sounds at the start, the dialogue as the game leaves the title, the layer as
# the test keys F1 1 enter level 1); the game goes on (level 1's state bar steps), its resident memory
# stays under 1 GB, and one SIGTERM ends it with status 0.
# ctest timeout: 400
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb
linked_copy "$game"
data=Data/Game

# Puts $2 ("pipe" or "device") at the name $1 of the copy.
odd() {
  rm -rf "${copy:?}/Resources/$data/$1"
  if [ "$2" = pipe ]; then
    mkfifo "$copy/Resources/$data/$1"
  else
    ln -s /dev/zero "$copy/Resources/$data/$1"
  fi
}

# Exactly one line of the log names the file ($1) as refused for being $2.
refused_once() {
  [ "$(grep -c -F "$1\" is not read" "$log")" = 1 ] && grep -q -F "$1\" is not read: it is a $2" "$log"
}


cd "$copy/bin" || exit 1
for kinds in "device pipe pipe" "pipe device device"; do
  read -r sounds dialogue layer <<<"$kinds"
  odd SoundDatabase.txt "$sounds"
  odd DialogueData.txt "$dialogue"
  odd Level1_Main.csv "$layer"
  echo "sound database: $sounds, dialogue: $dialogue, level 1's main layer: $layer"

  start_game "$game"
  await refused_once SoundDatabase.txt "$sounds" || fail "no single line names the sound database's $sounds"
  resident_under $((1024 * 1024)) "1 GB" "at the start"

  enter_menu_level
  await refused_once DialogueData.txt "$dialogue" || fail "no single line names the dialogue file's $dialogue"
  xdotool key F1 1
  await refused_once Level1_Main.csv "$layer" || fail "no single line names level 1's main layer's $layer"
  # The level runs: its state bar's icon steps with the game's clock.
  game_steps 8 $STATE_ICON_REGION || fail "level 1 does not run without its main layer"
  resident_under $((1024 * 1024)) "1 GB" "in level 1"

  kill -s TERM "$GAME_PID"
  wait_for_exit "$GAME_PID" "$(time_left)" || { echo "one SIGTERM did not end the game"; cat "$log"; exit 1; }
  [ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS after SIGTERM, expected 0"; cat "$log"; exit 1; }
done
echo "odd data files test passed"
