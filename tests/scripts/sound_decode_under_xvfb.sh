#!/usr/bin/env bash
# Decoding a sound holds a piece of it besides its result: with MenuBGMnew.wav and GameBGM.wav each
# replaced by 9 min 59 s of 4-channel IMA ADPCM at 192 kHz (233 MB files, 211 MB each once decoded, inside
# every limit), the real executable loads both, reaches the title with its peak memory under 1.2 GB and
# closes with status 0.
# ctest timeout: 600
set -u
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
script_deadline 540
start_xvfb
linked_copy "$game"
clean_up_at_exit "$copy"

# The header, then a hole (sparse: no disk): blocks of zeros are silence in IMA ADPCM. Blocks of 1024
# bytes hold 505 frames of the four channels.
rate=192000
blocks=$(((599 * rate + 504) / 505))
data=$((blocks * 1024))
header="RIFF$(le32 $((40 + data)))WAVEfmt $(le32 20)$(le16 17)$(le16 4)$(le32 $rate)$(le32 $((rate * 1024 / 505)))"
header+="$(le16 1024)$(le16 4)$(le16 2)$(le16 505)data$(le32 "$data")"
sounds=("$copy/Resources/Sounds/MenuBGMnew.wav" "$copy/Resources/Sounds/GameBGM.wav")
for sound in "${sounds[@]}"; do
  [ -L "$sound" ] || { echo "no shipped $sound to replace"; exit 1; }
  rm "$sound"
  printf "$header" >"$sound"
done
truncate -s $((48 + data)) "${sounds[@]}"

# Past 1.2 GB the game is stopped at once rather than left to take the machine's memory.
title_under_peak "$game" "$copy/bin" $((1200 * 1024)) "1.2 GB"
echo "peak memory to the title: ${peak} kB with two sounds of 9 min 59 s of 4-channel ADPCM at 192 kHz"
! grep -E "cannot load .*(MenuBGMnew|GameBGM)\.wav" "$log" || fail "a sound of 9 min 59 s was not loaded"

close_and_expect_exit_zero
echo "sound decode test passed"
