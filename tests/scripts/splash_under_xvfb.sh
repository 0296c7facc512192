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
id=$(wait_for_window Tidewell "$(time_left)") || { cat "$log"; exit 1; }

# The logo fades in over a second of game time; start-up (textures, sounds) comes first and a slow
# software renderer makes game time run behind the wall clock, so look until the script's deadline.
started=$SECONDS
lit_enough() {
  read -r width height lit total < <("$X11_GRAB" "$id" "$shot") || return 1
  # Most of the centre third: the logo's mark and the lit middle of its backdrop.
  [ "${total:-0}" -gt 0 ] && [ $((lit * 100 / total)) -ge 60 ]
}
await lit_enough || fail "the centre of the ${width:-?}x${height:-?} window stayed dark: ${lit:-?} of ${total:-?} pixels lit"
echo "first logo on screen about $((SECONDS - started)) s after the window appeared: $lit of $total centre pixels lit"
[ -n "${SPLASH_SHOT:-}" ] || rm -f "$shot"

close_and_expect_exit_zero
echo "splash test passed"
