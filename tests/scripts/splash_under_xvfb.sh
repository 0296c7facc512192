#!/usr/bin/env bash
# The real executable under Xvfb starts on the splash screen: its first logo is on screen about a second
# after the window appears (read back from the X server), and closing the window ends the program with
# status 0. With SPLASH_SHOT set, the screenshot is kept there as a PNG.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

log=$(mktemp)
shot=${SPLASH_SHOT:-$(mktemp --suffix=.png)}
"$game" >"$log" 2>&1 &
GAME_PID=$!
id=$(wait_for_window Tidewell 60) || { cat "$log"; exit 1; }

# The logo fades in over a second of game time; start-up (textures, sounds) comes first and a slow
# software renderer makes game time run behind the wall clock, so look again for a while.
sleep 1
lit_enough=0
for attempt in $(seq 1 80); do
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    echo "the game stopped during the splash screen"; cat "$log"; exit 1
  fi
  read -r width height lit total < <("$X11_GRAB" "$id" "$shot") || { echo "cannot read the window"; exit 1; }
  # Most of the centre third: the logo's mark and the lit middle of its backdrop.
  if [ "$total" -gt 0 ] && [ $((lit * 100 / total)) -ge 60 ]; then
    lit_enough=1
    break
  fi
  sleep 0.5
done
if [ "$lit_enough" != 1 ]; then
  echo "the centre of the ${width}x${height} window stayed dark: $lit of $total pixels lit"; cat "$log"; exit 1
fi
echo "first logo on screen after about $((10 + (attempt - 1) * 5)) tenths of a second: $lit of $total centre pixels lit"
[ -n "${SPLASH_SHOT:-}" ] || rm -f "$shot"

"$X11_CLOSE" "$id"
wait_for_exit "$GAME_PID" 60 || { cat "$log"; exit 1; }
if [ "$EXIT_STATUS" != 0 ]; then
  echo "exit status $EXIT_STATUS after closing the window"; cat "$log"; exit 1
fi
echo "splash test passed"
