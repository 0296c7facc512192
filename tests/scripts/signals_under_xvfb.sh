#!/usr/bin/env bash
# The real executable under Xvfb: kill (SIGTERM) and Ctrl+C (SIGINT) end it as closing its window does,
# with status 0 and no crash report; a fault (SIGSEGV) still writes one that names the engine's functions
# and is announced on standard error.
# ctest timeout: 300
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
start_xvfb

# A Resources tree of links with a crash folder of its own, so no report of another run is touched.
run=$(mktemp -d)
mkdir -p "$run/bin" "$run/Resources/CrashReports"
for entry in "$(dirname "$game")"/../Resources/*; do
  [ "$(basename "$entry")" = CrashReports ] || ln -s "$(realpath "$entry")" "$run/Resources/"
done
reports="$run/Resources/CrashReports"
cleanup() {
  stop_xvfb
  rm -rf "$run"
}
trap cleanup EXIT

# Starts the game in the run folder and waits for the title (the engine is up, its loop running).
start_in_run() {
  log=$(mktemp)
  textures="$run/Resources/Textures"
  (cd "$run/bin" && exec "$game") >"$log" 2>&1 &
  GAME_PID=$!
  id=$(wait_for_window Tidewell 60) || { cat "$log"; exit 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  wait_for_title || fail "no title screen"
}

for sig in TERM INT; do
  start_in_run
  kill -s "$sig" "$GAME_PID"
  wait_for_exit "$GAME_PID" 60 || { cat "$log"; exit 1; }
  if [ "$EXIT_STATUS" != 0 ]; then
    echo "exit status $EXIT_STATUS after SIG$sig, expected 0 as after closing the window"; cat "$log"; exit 1
  fi
  if [ -n "$(ls -A "$reports")" ]; then
    echo "SIG$sig wrote a crash report:"; ls -l "$reports"; cat "$reports"/*; exit 1
  fi
done

start_in_run
kill -s SEGV "$GAME_PID"
wait_for_exit "$GAME_PID" 60 || { cat "$log"; exit 1; }
report="$reports/CrashLogReport.dmp"
if [ "$EXIT_STATUS" != $((128 + 11)) ] || [ ! -f "$report" ]; then
  echo "SIGSEGV: exit status $EXIT_STATUS, reports: $(ls -A "$reports")"; cat "$log"; exit 1
fi
# Mangled or not, the engine's namespace shows in the frames of its own functions.
if ! grep -q "(SIGSEGV)" "$report" || ! grep -q "KestrelEngine" "$report"; then
  echo "the report names no engine function:"; cat "$report"; exit 1
fi
if ! grep -qF "crash report written to $(realpath "$reports")/CrashLogReport.dmp" "$log"; then
  echo "standard error does not say where the report is:"; cat "$log"; exit 1
fi
echo "signals test passed"
