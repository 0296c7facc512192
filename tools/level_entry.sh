#!/usr/bin/env bash
# Time to enter each play level for the first time from the menu level (to the end of its first frame),
# each level in a fresh process, three runs each; prints every run and the median, of the wall time and
# of the main thread's CPU time (the difference is waiting: the disk, the GL driver's threads, or other
# processes on a busy machine).
#   tools/level_entry.sh [path/to/LevelEntryBench] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench=$(realpath "${1:-$root/build/bin/LevelEntryBench}")
runs=${2:-3}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

for level in 1 2 3 4 5; do
  walls=()
  cpus=()
  for _ in $(seq 1 "$runs"); do
    # The CSV's header names the columns: real_time is the wall time, main_cpu_ms the main thread's.
    read -r wall cpu < <("$bench" --benchmark_filter="LevelEntry/$level/" --benchmark_format=csv 2>/dev/null |
      awk -F, '/^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i } }
               /LevelEntry/ { printf "%.1f %.1f\n", $col["real_time"], $col["main_cpu_ms"] }')
    walls+=("$wall")
    cpus+=("$cpu")
  done
  echo "level $level: wall ${walls[*]} ms, median $(median "${walls[@]}") ms;" \
    "main thread CPU ${cpus[*]} ms, median $(median "${cpus[@]}") ms"
done
