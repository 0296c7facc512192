#!/usr/bin/env bash
# The real executable under Xvfb, on a copy of Resources where three data files are not files: the sound
# database, the dialogue file and level 1's main layer. In one run they are an endless device (a link to
# /dev/zero), a named pipe and a pipe; in the other the kinds are swapped. Each is named by one line of
# the log as it is met (the sounds at the start, the dialogue as the game leaves the title, the layer as
# the test keys F1 1 enter level 1); the game goes on (level 1's state bar steps), its resident memory
# stays under 1 GB, and one SIGTERM ends it with status 0. A third, shorter run has the dialogue file a
# link to a file that says it is empty, as /proc files do, and holds more than the 4 MB a data file may
# have: it is refused whole by one line as the game leaves the title, not read up to the limit. In that run
# config.json is a link to /proc/self/mem, which opens as a file and fails its first read: one line says it
# cannot be read, not that it is missing, and the game starts at the default size.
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

# Exactly one line of the log names the file ($1) as refused, for the reason $2.
refused_once() {
  [ "$(grep -c -F "$1\" is not read" "$log")" = 1 ] && grep -q -F "$1\" is not read: $2" "$log"
}

# Sets large to a file that says it is empty and holds 4.5 MB: the argument list of a process of our own
# (a file of the system's /proc may be smaller, or missing). The process waits to read a pipe that only
# this script holds, so it ends with the script.
large_file() {
  local piece args=() i holder
  piece=$(head -c 130000 /dev/zero | tr '\0' x)
  for i in $(seq 36); do args+=("$piece"); done
  mkfifo "$copy/hold"
  exec {hold}<>"$copy/hold"
  # The arguments must fit in a quarter of the stack limit.
  (ulimit -s 65536 && exec bash -c 'read -r _ <"$0"' "$copy/hold" "${args[@]}" {hold}>&-) &
  holder=$!
  large=/proc/$holder/cmdline
  while [ "$(wc -c 2>/dev/null <"$large" || echo 0)" -le $((4 << 20)) ]; do
    kill -0 "$holder" 2>/dev/null && [ "$SECONDS" -lt "$DEADLINE" ] || return 1
    sleep 0.1
  done
  [ "$(stat -L -c %s "$large")" = 0 ]
}

cd "$copy/bin" || exit 1
for kinds in "device pipe pipe" "pipe device device"; do
  read -r sounds dialogue layer <<<"$kinds"
  odd SoundDatabase.txt "$sounds"
  odd DialogueData.txt "$dialogue"
  odd Level1_Main.csv "$layer"
  echo "sound database: $sounds, dialogue: $dialogue, level 1's main layer: $layer"

  start_game "$game"
  await refused_once SoundDatabase.txt "it is a $sounds" || fail "no single line names the sound database's $sounds"
  resident_under $((1024 * 1024)) "1 GB" "at the start"

  enter_menu_level
  await refused_once DialogueData.txt "it is a $dialogue" || fail "no single line names the dialogue file's $dialogue"
  xdotool key F1 1
  await refused_once Level1_Main.csv "it is a $layer" || fail "no single line names level 1's main layer's $layer"
  # The level runs: its state bar's icon steps with the game's clock.
  game_steps 8 $STATE_ICON_REGION || fail "level 1 does not run without its main layer"
  resident_under $((1024 * 1024)) "1 GB" "in level 1"

  kill -s TERM "$GAME_PID"
  wait_for_exit "$GAME_PID" "$(time_left)" || { echo "one SIGTERM did not end the game"; cat "$log"; exit 1; }
  [ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS after SIGTERM, expected 0"; cat "$log"; exit 1; }
done
large_file || { echo "cannot make a file over 4 MB that says it is empty"; exit 1; }
rm -f "$copy/Resources/$data/DialogueData.txt"
ln -s "$large" "$copy/Resources/$data/DialogueData.txt"
echo "dialogue: a link to $large, $(wc -c <"$large") bytes that say they are 0"
rm -f "$copy/Resources/Data/config.json"
ln -s /proc/self/mem "$copy/Resources/Data/config.json"
echo "config.json: a link to /proc/self/mem"
start_game "$game"
unread="Tidewell: config.json: it cannot be read (Input/output error); using 1280 x 720 at 60 FPS"
if [ "$(grep -c -F config.json "$log")" != 1 ] || ! grep -q -x -F "$unread" "$log"; then
  fail "config.json's failed read is not the one line \"$unread\""
fi
[ "$(xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')" = 1280x720 ] ||
  fail "the window is not the default 1280 x 720"
enter_menu_level
await refused_once DialogueData.txt "it has more than the 4 MB a file of its kind may have" ||
  fail "no single line names the dialogue file over 4 MB"
resident_under $((1024 * 1024)) "1 GB" "with the large dialogue file"
kill -s TERM "$GAME_PID"
wait_for_exit "$GAME_PID" "$(time_left)" || { echo "one SIGTERM did not end the game"; cat "$log"; exit 1; }
[ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS after SIGTERM, expected 0"; cat "$log"; exit 1; }
echo "odd data files test passed"
