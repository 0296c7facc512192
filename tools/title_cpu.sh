#!/usr/bin/env bash
# How much CPU the game takes while it sits on the title screen under an Xvfb of its own: the main
# thread alone and the whole process, in percent of one core, over a measured stretch of wall time.
#   tools/title_cpu.sh [path/to/Tidewell] [seconds]
# The game runs in the folder of its executable (it reads ../Resources from there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game=$(realpath "${1:-$root/build/bin/Tidewell}")
seconds=${2:-10}
ticks=$(getconf CLK_TCK)

source "$root/tools/report_lib.sh"
start_report_xvfb

start_report_game
wait_for_title
sleep 2
main_before=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
all_before=$(cpu_ticks "/proc/$game_pid/stat")
sleep "$seconds"
main_after=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
all_after=$(cpu_ticks "/proc/$game_pid/stat")
awk -v m=$((main_after - main_before)) -v a=$((all_after - all_before)) -v t="$ticks" -v s="$seconds" \
  'BEGIN { printf "title screen over %d s: main thread %.1f %% of a core, whole process %.1f %%\n", s, 100 * m / (t * s), 100 * a / (t * s) }'
