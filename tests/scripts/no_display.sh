#!/usr/bin/env bash
# With no display at all the game exits non-zero with a clear message, and never hangs.
set -u
game=$1
log=$(mktemp)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -s KILL 60 "$game" >"$log" 2>&1
status=$?
if [ "$status" = 137 ]; then
  echo "the game hung with no display"; cat "$log"; exit 1
fi
if [ "$status" = 0 ]; then
  echo "the game exited with status 0 with no display"; cat "$log"; exit 1
fi
if ! grep -q "Tidewell: cannot" "$log"; then
  echo "no clear message:"; cat "$log"; exit 1
fi
if ! grep -q "no display" "$log" || grep -qi "GLEW" "$log"; then
  echo "the message does not say plainly that there is no display:"; cat "$log"; exit 1
fi
echo "no-display test passed (status $status): $(grep 'Tidewell: cannot' "$log" | head -1)"
