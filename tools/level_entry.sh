#!/usr/bin/env bash
# Time to enter each play level for the first time from the menu level (to the end of its first frame),
# each level in a fresh process, three runs each; prints every run and the median.
#   tools/level_entry.sh [path/to/LevelEntryBench] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench=$(realpath "${1:-$root/build/bin/LevelEntryBench}")
runs=${2:-3}
for level in 1 2 3 4 5; do
  times=()
  for _ in $(seq 1 "$runs"); do
    ms=$("$bench" --benchmark_filter="LevelEntry/$level/" --benchmark_format=csv 2>/dev/null |
      awk -F, '/LevelEntry/ { print $3 }')
    times+=("$ms")
  done
  median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  echo "level $level: ${times[*]} ms, median $median ms"
done
