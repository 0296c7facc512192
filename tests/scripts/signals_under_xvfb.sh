#!/usr/bin/env bash
# The real executable under Xvfb: kill (SIGTERM) and Ctrl+C (SIGINT) end it as closing its window does,
# with status 0 and no crash report, also while the modal about box is open, and with no box and no line
# about it when Alt+/ comes in the same batch of events as the close; a fault (SIGSEGV) still writes a
# report that names the engine's functions and is announced on standard error.
# ctest timeout: 480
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

# Starts the game in the run folder and waits for the title (the engine is up, its loop running). The
# game leads a process group of its own, as a program started from a terminal does.
start_in_run() {
  log=$(mktemp)
  textures="$run/Resources/Textures"
  (cd "$run/bin" && exec setsid "$game") >"$log" 2>&1 &
  GAME_PID=$!
  id=$(wait_for_window Tidewell "$(time_left)") || { cat "$log"; exit 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  wait_for_title || fail "no title screen"
}

for sig in TERM INT; do
  start_in_run
  kill -s "$sig" "$GAME_PID"
  wait_for_exit "$GAME_PID" "$(time_left)" || { cat "$log"; exit 1; }
  if [ "$EXIT_STATUS" != 0 ]; then
    echo "exit status $EXIT_STATUS after SIG$sig, expected 0 as after closing the window"; cat "$log"; exit 1
  fi
  if [ -n "$(ls -A "$reports")" ]; then
    echo "SIG$sig wrote a crash report:"; ls -l "$reports"; cat "$reports"/*; exit 1
  fi
done

about_box_shown() { xwininfo -name "About vHarbor" 2>/dev/null | grep -q IsViewable; }
# The processes the game has started (SDL shows the box from a child of its own).
game_children() { cat /proc/"$GAME_PID"/task/*/children 2>/dev/null; }

# One close request while the about box is open closes the box and then the game. SIGTERM goes to the
# game alone; Ctrl+C in a terminal sends SIGINT to the whole process group, the box's process too.
for sig in TERM INT; do
  start_in_run
  xdotool key alt+slash
  await about_box_shown || fail "Alt+/ showed no about box"
  children=$(game_children)
  if [ "$sig" = TERM ]; then
    kill -s TERM "$GAME_PID"
  else
    kill -s INT -- "-$GAME_PID"
  fi
  # A game still waiting in the box at the script's deadline fails here; a close takes seconds (the box's
  # process and the game both end, under the sanitizers' exit scan).
  wait_for_exit "$GAME_PID" "$(time_left)" || { echo "one SIG$sig did not end the game with its about box open"; cat "$log"; exit 1; }
  if [ "$EXIT_STATUS" != 0 ]; then
    echo "exit status $EXIT_STATUS after SIG$sig with the about box open, expected 0"; cat "$log"; exit 1
  fi
  for child in $children; do
    if kill -0 "$child" 2>/dev/null; then
      echo "process $child of the game is left after SIG$sig:"; ps -o pid,ppid,args -p "$child"; exit 1
    fi
  done
  if about_box_shown; then
    echo "the about box is still on the screen after SIG$sig"; exit 1
  fi
  if [ -n "$(ls -A "$reports")" ]; then
    echo "SIG$sig with the about box open wrote a crash report:"; ls -l "$reports"; exit 1
  fi
done

# Alt+/ and SIGTERM in one batch of events: the game is stopped while both come, so its next drain reads
# them together. The close has come before the box could show: no box, no line saying it cannot be shown,
# and status 0.
start_in_run
kill -s STOP "$GAME_PID"
xdotool key alt+slash
kill -s TERM "$GAME_PID"
kill -s CONT "$GAME_PID"
wait_for_exit "$GAME_PID" "$(time_left)" || { echo "Alt+/ with SIGTERM did not end the game"; cat "$log"; exit 1; }
if [ "$EXIT_STATUS" != 0 ]; then
  echo "exit status $EXIT_STATUS after Alt+/ with SIGTERM, expected 0"; cat "$log"; exit 1
fi
if grep -q "about box" "$log"; then
  echo "Alt+/ with SIGTERM: the log speaks of the about box:"; cat "$log"; exit 1
fi
if about_box_shown; then
  echo "the about box is on the screen after Alt+/ with SIGTERM"; exit 1
fi
echo "Alt+/ with SIGTERM in one batch: no box, no line, status 0"

start_in_run
kill -s SEGV "$GAME_PID"
wait_for_exit "$GAME_PID" "$(time_left)" || { cat "$log"; exit 1; }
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
