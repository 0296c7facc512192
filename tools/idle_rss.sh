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

source "$root/tools/report_lib.sh"
start_report_xvfb

start_report_game
xdotool mousemove --window "$id" 100 100
wait_for_title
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
