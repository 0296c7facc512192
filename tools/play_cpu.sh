#!/usr/bin/env bash
# How much CPU the game takes in the scenes that show its drawing: the title screen, level 2 standing and
# walking, and the pause tablet over level 2; the main thread alone and the whole process, in percent of
# one core over a measured stretch of each, the frames the game showed in it (its buffer swaps, counted
# by libswap_count.so, preloaded) and the main thread's milliseconds per frame shown. A still scene
# (nothing moves) runs frames it does not show, so there the figure per frame is the cost of a shown
# frame with the still ones around it. Runs under an Xvfb of its own; keys go in with xdotool.
#   tools/play_cpu.sh [path/to/Tidewell] [seconds per scene]
# The game runs in the folder of its executable (it reads ../Resources from there). The counter is
# built next to it: cmake --build build --target swap_count
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game=$(realpath "${1:-$root/build/bin/Tidewell}")
seconds=${2:-10}
ticks=$(getconf CLK_TCK)
counter="$(dirname "$game")/../tools/libswap_count.so"
if [ ! -f "$counter" ]; then
  echo "no frame counter at $counter: cmake --build $(dirname "$(dirname "$game")") --target swap_count" >&2
  exit 1
fi
frames_file=$(mktemp)

source "$root/tools/report_lib.sh"
start_report_xvfb

trap 'report_cleanup; rm -f "$frames_file"' EXIT

# Frames shown so far.
frames() {
  od -An -tu8 -N8 "$frames_file" | awk '{ print $1 + 0 }'
}

# With PLAY_CPU_SHOTS naming a folder, each scene's picture is kept there, to see that it was reached.
measure() {
  local name=$1 main_before all_before main_after all_after shown_before shown_after
  shown_before=$(frames)
  main_before=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
  all_before=$(cpu_ticks "/proc/$game_pid/stat")
  sleep "$seconds"
  main_after=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
  all_after=$(cpu_ticks "/proc/$game_pid/stat")
  shown_after=$(frames)
  if [ -n "${PLAY_CPU_SHOTS:-}" ] && [ -x "$grab" ]; then
    "$grab" "$id" "$PLAY_CPU_SHOTS/${name// /_}.png" >/dev/null 2>&1 || true
  fi
  awk -v n="$name" -v m=$((main_after - main_before)) -v a=$((all_after - all_before)) -v t="$ticks" \
    -v s="$seconds" -v f=$((shown_after - shown_before)) \
    'BEGIN { printf "%-22s main thread %5.1f %% (%s ms a frame), whole process %5.1f %%; %d frames shown, %.1f a second\n",
      n, 100 * m / (t * s), (f > 0 ? sprintf("%.2f", 1000 * m / (t * f)) : "-"), 100 * a / (t * s), f, f / s }'
}

key() {
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool "$@"
}

SWAP_COUNT_FILE=$frames_file LD_PRELOAD=$counter start_report_game
wait_for_title
sleep 2
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "title screen"

# A held key leaves the title for the menu level; F1 and 2 go to level 2, whose block wakes on a key
# (the scientist says so first). F1 again leaves the test keys: the scenes are the player's (with them on
# the world under the tablet stays live, for the inspector).
key keydown x
sleep 3
key keyup x
sleep 6
key key F1
sleep 0.5
key key 2
sleep 10
key key F1
sleep 0.5
key key Down
sleep 3
# Return takes the scientist's lines on until the box is gone.
for _ in $(seq 1 8); do
  key key Return
  sleep 1
done
sleep 2
measure "level 2 standing"
# Walking: right and left by turns, so no dialogue area further on stops the walk.
(
  while true; do
    key keydown Right; sleep 0.8; key keyup Right
    key keydown Left; sleep 0.8; key keyup Left
  done
) &
walker=$!
sleep 1
measure "level 2 walking"
kill "$walker"
wait "$walker" 2>/dev/null || true
key keyup Right
key keyup Left
sleep 1
key key Escape
sleep 4
measure "level 2 pause tablet"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
