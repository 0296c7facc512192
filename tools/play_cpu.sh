#!/usr/bin/env bash
# How much CPU the game takes in the scenes that show its drawing: the title screen, level 2 standing and
# walking, and the pause tablet over level 2; the main thread alone and the whole process, in percent of
# one core over a measured stretch of each, and the main thread's milliseconds per frame at the
# configured frame rate. Runs under an Xvfb of its own; keys go in with xdotool.
#   tools/play_cpu.sh [path/to/Tidewell] [seconds per scene] [frames per second]
# The game runs in the folder of its executable (it reads ../Resources from there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game=$(realpath "${1:-$root/build/bin/Tidewell}")
seconds=${2:-10}
fps=${3:-60}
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

# With PLAY_CPU_SHOTS naming a folder, each scene's picture is kept there, to see that it was reached.
measure() {
  local name=$1 main_before all_before main_after all_after
  main_before=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
  all_before=$(cpu_ticks "/proc/$game_pid/stat")
  sleep "$seconds"
  main_after=$(cpu_ticks "/proc/$game_pid/task/$game_pid/stat")
  all_after=$(cpu_ticks "/proc/$game_pid/stat")
  if [ -n "${PLAY_CPU_SHOTS:-}" ] && [ -x "$grab" ]; then
    "$grab" "$id" "$PLAY_CPU_SHOTS/${name// /_}.png" >/dev/null 2>&1 || true
  fi
  awk -v n="$name" -v m=$((main_after - main_before)) -v a=$((all_after - all_before)) -v t="$ticks" \
    -v s="$seconds" -v f="$fps" 'BEGIN { printf "%-22s main thread %5.1f %% (%.2f ms a frame), whole process %5.1f %%\n",
      n, 100 * m / (t * s), 1000 * m / (t * s * f), 100 * a / (t * s) }'
}

key() {
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool "$@"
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
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "title screen"

# A held key leaves the title for the menu level; F1 and 2 go to level 2, whose block wakes on a key
# (the scientist says so first).
key keydown x
sleep 3
key keyup x
sleep 6
key key F1
sleep 0.5
key key 2
sleep 10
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
