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

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$fifo"
}
trap cleanup EXIT
read -r -t 20 number <"$fifo"
export DISPLAY=":$number"

# utime + stime of a /proc stat file (the command name may hold blanks: read after its closing bracket).
cpu_ticks() {
  local rest
  rest=$(sed 's/^.*) //' "$1")
  echo "$rest" | awk '{ print $12 + $13 }'
}

cd "$(dirname "$game")"
"$game" >/dev/null 2>&1 &
game_pid=$!
id=
for _ in $(seq 1 600); do
  id=$(xwininfo -name Tidewell 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' || true)
  [ -n "$id" ] && break
  sleep 0.1
done
# The title has come when its moon is bright (read back with the test tool built next to the game);
# without the tool, allow the splash logos time enough.
grab="$(dirname "$game")/x11_grab"
if [ -x "$grab" ]; then
  for _ in $(seq 1 240); do
    read -r red _ _ < <("$grab" "$id" --pixel 1147 118 2>/dev/null || echo 0 0 0)
    [ "$red" -ge 230 ] && break
    sleep 0.5
  done
  sleep 2
else
  sleep 25
fi
main_before=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
all_before=$(cpu_ticks "/proc/$game_pid/stat")
sleep "$seconds"
main_after=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
all_after=$(cpu_ticks "/proc/$game_pid/stat")
awk -v m=$((main_after - main_before)) -v a=$((all_after - all_before)) -v t="$ticks" -v s="$seconds" \
  'BEGIN { printf "title screen over %d s: main thread %.1f %% of a core, whole process %.1f %%\n", s, 100 * m / (t * s), 100 * a / (t * s) }'
