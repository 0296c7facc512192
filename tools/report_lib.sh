# Shared by the report scripts: the game under an Xvfb of its own, found by its window and waited for
# until the title screen shows. Sourced after `game` names the executable.

# Starts Xvfb (never a fixed display number) and stops it, and the game, on exit.
start_report_xvfb() {
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  xvfb_pid=$!
  game_pid=
  trap report_cleanup EXIT
  read -r -t 20 number <"$fifo"
  export DISPLAY=":$number"
}

report_cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$fifo"
}

# Starts the game in the folder of its executable (it reads ../Resources from there); sets game_pid, id
# and grab (the test tool built next to the game, if any).
start_report_game() {
  cd "$(dirname "$game")"
  "$game" >/dev/null 2>&1 &
  game_pid=$!
  id=
  for _ in $(seq 1 600); do
    id=$(xwininfo -name Tidewell 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  grab="$(dirname "$game")/x11_grab"
}

# The title has come when its moon is bright (read back with x11_grab); without the tool, allow the
# splash logos time enough.
wait_for_title() {
  if [ -x "$grab" ]; then
    for _ in $(seq 1 240); do
      read -r red _ _ < <("$grab" "$id" --pixel 1147 118 2>/dev/null || echo 0 0 0)
      [ "$red" -ge 230 ] && break
      sleep 0.5
    done
  else
    sleep 25
  fi
}

# utime + stime of a /proc stat file (the command name may hold blanks: read after its closing bracket).
cpu_ticks() {
  local rest
  rest=$(sed 's/^.*) //' "$1")
  echo "$rest" | awk '{ print $12 + $13 }'
}
