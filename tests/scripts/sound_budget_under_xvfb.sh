#!/usr/bin/env bash
# Every sound inside its own limits, all of them together far past what memory holds: with each of the
# shipped WAVs replaced by 9 min 59 s of 8 kHz 8-bit stereo (9.6 MB, about 200 MB once decoded), the real
# executable reaches the title with its peak memory under 1.5 GB, logs one line for each sound past the
# budget of all sounds (naming the file and the budget), and closes with status 0. The game is stopped
# the moment its peak passes 1.5 GB, so the check never takes the machine's memory.
# ctest timeout: 480
set -u
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
script_deadline 400
start_xvfb

shipped=$(cd "$(dirname "$game")/../Resources" && pwd -P)
folder=$(mktemp -d)
clean_up_at_exit "$folder"
# A Resources tree of links to the shipped one, with a Sounds folder of its own.
mkdir -p "$folder/bin" "$folder/Resources/Sounds"
for entry in "$shipped"/*; do
  [ "${entry##*/}" = Sounds ] || ln -s "$entry" "$folder/Resources/"
done

# 9 min 59 s of 8 kHz 8-bit stereo PCM under every shipped name: the header, then a hole (sparse, so 53
# files cost no disk; one truncate grows them all).
data=$((599 * 8000 * 2))
header="RIFF$(le32 $((36 + data)))WAVEfmt $(le32 16)$(le16 1)$(le16 2)$(le32 8000)$(le32 16000)$(le16 2)$(le16 8)"
header+="data$(le32 "$data")"
sounds=()
for sound in "$shipped"/Sounds/*.wav; do
  sounds+=("$folder/Resources/Sounds/${sound##*/}")
  printf "$header" >"${sounds[-1]}"
done
count=${#sounds[@]}
[ "$count" -ge 40 ] || { echo "only $count shipped sounds found"; exit 1; }
truncate -s $((44 + data)) "${sounds[@]}"

# Past 1.5 GB the game is stopped at once, so a game that decodes everything fails here quickly rather
# than taking the machine's memory.
title_under_peak "$game" "$folder/bin" $((1536 * 1024)) "1.5 GB"
echo "peak memory to the title: ${peak} kB with $count sounds of 9 min 59 s"

# One line for each refused sound, each naming its file once and the budget; the rest loaded.
refused=$(grep -c "all sounds together may take at most 512 MB" "$log")
[ "$refused" -ge 1 ] && [ "$refused" -lt "$count" ] || fail "$refused of $count sounds refused for the budget"
twice=$(grep -o 'Sounds/[^"]*"' "$log" | sort | uniq -d)
[ -z "$twice" ] || fail "more than one line names $twice"
[ "$(grep -c "cannot load" "$log")" = "$refused" ] || fail "sounds refused for other reasons"
grep -m 1 "all sounds together" "$log"

close_and_expect_exit_zero
echo "sound budget test passed"
