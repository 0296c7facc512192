#!/usr/bin/env bash
# A sound file past the size a sound may have is refused by its size before it is read: with a 2 GB WAV
# (sparse: a valid header, then a hole) in place of a shipped sound, the real executable reaches the title,
# logs one line naming the file and the limit, keeps its peak memory near that of the game with its own
# sounds (far below the file's 2 GB), and closes with status 0. In the same run three made-up WAVs are each
# refused with one line naming the file and its true cause (a format chunk past 4096 bytes, no data chunk
# among the first 65536 chunks, no data chunk at all), a 16-bit 3-channel PCM file whose header gives a
# block align of 2 loads as the same file with an honest header (no line names it), and two PCM files of
# samples padded in wider slots (24-bit stereo with a block align of 8, 16-bit mono with 4) are each
# refused with one line naming the file, its block align and its frame.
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

# Each made-up sound in place of a shipped one that is not heard before the title.
made_up() {
  rm "$folder/Resources/Sounds/$1"
  printf "$2" >"$folder/Resources/Sounds/$1"
}
pcm=$(le16 1)$(le16 1)$(le32 22050)$(le32 44100)$(le16 2)$(le16 16)
# A format chunk of 5000 bytes: the PCM fields, then zeros.
made_up Bubbling.wav "RIFF$(le32 9116)WAVEfmt $(le32 5000)$pcm"
head -c 4984 /dev/zero >>"$folder/Resources/Sounds/Bubbling.wav"
printf "data$(le32 4096)" >>"$folder/Resources/Sounds/Bubbling.wav"
truncate -s 9124 "$folder/Resources/Sounds/Bubbling.wav"
# 65536 empty chunks before the format and the data.
made_up Troops.wav "RIFF$(le32 $((4 + 65536 * 8 + 24 + 8)))WAVE"
printf 'JUNK\x00\x00\x00\x00%.0s' $(seq 65536) >>"$folder/Resources/Sounds/Troops.wav"
printf "fmt $(le32 16)${pcm}data$(le32 0)" >>"$folder/Resources/Sounds/Troops.wav"
# A format chunk and a LIST chunk, no data chunk.
made_up BombTimer.wav "RIFF$(le32 40)WAVEfmt $(le32 16)${pcm}LIST$(le32 4)INFO"
# 16-bit PCM of 3 channels with a block align of 2 bytes: 1.5 MB of silence, so the file is decoded in
# pieces of whole frames.
made_up BombExplode.wav "RIFF$(le32 $((36 + 1572864)))WAVEfmt $(le32 16)$(le16 1)$(le16 3)$(le32 22050)$(le32 44100)$(le16 2)$(le16 16)data$(le32 1572864)"
truncate -s $((44 + 1572864)) "$folder/Resources/Sounds/BombExplode.wav"
# A second of 24-bit stereo in 4-byte slots (a block align of 8), and one of 16-bit mono in 4-byte slots.
made_up PlatformCrumble.wav "RIFF$(le32 $((36 + 352800)))WAVEfmt $(le32 16)$(le16 1)$(le16 2)$(le32 44100)$(le32 352800)$(le16 8)$(le16 24)data$(le32 352800)"
truncate -s $((44 + 352800)) "$folder/Resources/Sounds/PlatformCrumble.wav"
made_up EnemyShoot.wav "RIFF$(le32 $((36 + 88200)))WAVEfmt $(le32 16)$(le16 1)$(le16 1)$(le32 22050)$(le32 88200)$(le16 4)$(le16 16)data$(le32 88200)"
truncate -s $((44 + 88200)) "$folder/Resources/Sounds/EnemyShoot.wav"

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
# One line for each made-up file, naming it and its cause.
refused() {
  named=$(grep -c "$1" "$log")
  [ "$named" = 1 ] || { echo "$named lines name $1, expected one:"; cat "$log"; exit 1; }
  grep "$1" "$log" | grep -q "$2" || { echo "the line does not give the cause \"$2\":"; grep "$1" "$log"; exit 1; }
  grep "$1" "$log"
}
refused Bubbling.wav "its format chunk is 5000 bytes; a format chunk may be at most 4096 bytes"
refused Troops.wav "its format and data chunks are not among its first 65536 chunks"
refused BombTimer.wav "it has no data chunk"
refused PlatformCrumble.wav "its block align is 8 bytes, wider than its 6-byte frames"
refused EnemyShoot.wav "its block align is 4 bytes, wider than its 2-byte frames"
! grep "BombExplode.wav" "$log" || { echo "a PCM file with a block align of 2 bytes was refused"; exit 1; }
echo "sound limits test passed"
