#!/usr/bin/env bash
# A sound file past the size a sound may have is refused by its size before it is read: with a 2 GB WAV
# (sparse: a valid header, then a hole) in place of a shipped sound, the real executable reaches the title,
# logs one line naming the file and the limit, keeps its peak memory near that of the game with its own
# sounds (far below the file's 2 GB), and closes with status 0.
# ctest timeout: 300
set -u
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

shipped=$(cd "$(dirname "$game")/../Resources" && pwd -P)
folder=$(mktemp -d)
cleanup() { rm -rf "$folder"; stop_xvfb; }
trap cleanup EXIT
# A Resources tree of links to the shipped one, with a Sounds folder of its own.
mkdir -p "$folder/bin" "$folder/Resources/Sounds"
for entry in "$shipped"/*; do
  [ "$(basename "$entry")" = Sounds ] || ln -s "$entry" "$folder/Resources/"
done
for sound in "$shipped"/Sounds/*.wav; do
  ln -s "$sound" "$folder/Resources/Sounds/"
done

# Starts the game from the folder, waits for the title, keeps its peak memory in peak and closes it.
to_title_and_close() {
  cd "$folder/bin"
  start_game "$game"
  cd - >/dev/null
  wait_for_title || fail "no title screen"
  peak=$(peak_kb)
  "$X11_CLOSE" "$id"
  wait_for_exit "$GAME_PID" "$(time_left)" || { cat "$log"; exit 1; }
  [ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS after closing the window"; cat "$log"; exit 1; }
}

to_title_and_close
normal_peak=$peak
rm -f "$log"

# 22050 Hz mono 16-bit PCM whose data chunk claims 2 GB, the file grown to 2 GB with a hole.
big="$folder/Resources/Sounds/GameBGM.wav"
rm "$big"
printf 'RIFF\xf4\xff\xff\x7fWAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\xd0\xff\xff\x7f' >"$big"
truncate -s 2G "$big"

to_title_and_close
echo "peak memory to the title: ${normal_peak} kB with the shipped sounds, ${peak} kB with a 2 GB GameBGM.wav"
named=$(grep -c "GameBGM.wav" "$log")
if [ "$named" != 1 ]; then
  echo "$named lines name GameBGM.wav, expected one:"; cat "$log"; exit 1
fi
if ! grep "GameBGM.wav" "$log" | grep -q "a sound file may be at most 256 MB"; then
  echo "the line does not give the limit:"; grep "GameBGM.wav" "$log"; exit 1
fi
if [ $((peak * 2)) -gt $((normal_peak * 3)) ]; then
  echo "peak memory past one and a half times the game's own: ${peak} kB against ${normal_peak} kB"; exit 1
fi
grep "GameBGM.wav" "$log"
echo "sound limits test passed"
