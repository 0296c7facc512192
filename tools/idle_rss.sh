#!/usr/bin/env bash
# Whether the game's memory grows while it sits idle: starts it under an Xvfb of its own, opens the
# tile-map editor (or stays on the title, or goes through the menu level to play level N with the test
# keys) and prints its resident size every interval. 0 minutes prints the size once.
#   tools/idle_rss.sh [path/to/Tidewell] [minutes] [editor|title|levelN]
# Needs xdotool. The game runs in the folder of its executable (it reads ../Resources from there).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game=$(realpath "${1:-$root/build/bin/Tidewell}")
minutes=${2:-4}
where=${3:-editor}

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

cd "$(dirname "$game")"
"$game" >/dev/null 2>&1 &
game_pid=$!
id=
for _ in $(seq 1 600); do
  id=$(xwininfo -name Tidewell 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' || true)
  [ -n "$id" ] && break
  sleep 0.1
done
xdotool mousemove --window "$id" 100 100
# The title has come when its moon is bright (read back with the test tool built next to the game);
# without the tool, allow the splash logos time enough.
grab="$(dirname "$game")/x11_grab"
if [ -x "$grab" ]; then
  for _ in $(seq 1 240); do
    read -r red _ _ < <("$grab" "$id" --pixel 1147 118 2>/dev/null || echo 0 0 0)
    [ "$red" -ge 230 ] && break
    sleep 0.5
  done
else
  sleep 25
fi
if [ "$where" = editor ]; then
  xdotool keydown e keyup e
  sleep 5
elif [[ "$where" =~ ^level([1-5])$ ]]; then
  # A held key leaves the title for the menu level; F1 turns the test keys on and the digit goes there.
  xdotool keydown x
  sleep 8
  xdotool keyup x
  sleep 2
  xdotool key F1
  sleep 1
  xdotool key "${BASH_REMATCH[1]}"
  sleep 20
fi
# RSS_SHOT=file.png keeps a picture of the window as measured (needs the test tool x11_grab).
if [ -n "${RSS_SHOT:-}" ] && [ -x "$grab" ]; then
  "$grab" "$id" "$RSS_SHOT" >/dev/null 2>&1 || true
fi
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status"; }
first=$(rss)
echo "0 s: $first kB"
for step in $(seq 1 $((minutes * 2))); do
  sleep 30
  echo "$((step * 30)) s: $(rss) kB"
done
last=$(rss)
echo "$where, $minutes idle minutes: $((last - first)) kB"
