# Shared by the whole-program scripts: an Xvfb of our own (never a fixed display number), and waits that
# poll for what a step needs (a window, a picture, the process) under one deadline for the whole script.
# A script may set its own with script_deadline before its first wait; a busy machine only makes the
# waits longer, never a result different.
# By default the deadline stands a little under the time CTest gives the script: the 300 s of every script,
# or the script's own "# ctest timeout: N" line.
ctest_timeout=$(sed -n 's/^# ctest timeout: \([0-9]*\)$/\1/p' "$0" 2>/dev/null)
DEADLINE=$((SECONDS + ${ctest_timeout:-300} - 5))
script_deadline() { DEADLINE=$((SECONDS + $1)); }
# Seconds left before the script's deadline (at least 1).
time_left() {
  local left=$((DEADLINE - SECONDS))
  [ "$left" -gt 0 ] && echo "$left" || echo 1
}

# Starts the server with a screen of $1 (WIDTHxHEIGHT, 1600x1000 by default).
start_xvfb() {
  local fifo screen=${1:-1600x1000}
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: a game started again must not find the server resetting after the last client left.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
  XVFB_PID=$!
  local number
  if ! read -r -t 20 number <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    exit 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
  export SDL_VIDEODRIVER=x11
  trap stop_xvfb EXIT
}

stop_xvfb() {
  if [ -n "${GAME_PID:-}" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
}

# A Resources tree of our own for the game ($1) to run from: folders of our own, every file a link to
# the real one, so a script can replace a file without touching the shipped tree. Sets copy (the game
# runs from "$copy/bin") and real (the shipped tree); the copy goes with the server at exit.
linked_copy() {
  copy=$(mktemp -d)
  trap 'stop_xvfb; rm -rf "$copy"' EXIT
  mkdir "$copy/bin"
  real=$(cd "$(dirname "$1")/../Resources" && pwd -P)
  cp -rs "$real/." "$copy/Resources"
}

# Little-endian bytes of a 32-bit or 16-bit number, as printf escapes (for the WAV headers scripts write).
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }

# A field of the game's status ($1: VmRSS, VmHWM, State ...), its first word; empty when the status has
# none. Read without starting a process. The status is taken in one read: read line by line, each line
# is sought anew in a status written afresh, so a line that changed length before it ("State: R
# (running)" against "S (sleeping)") shifts the rest and the field is missed.
status_field() {
  local status key value
  status=$(<"/proc/$GAME_PID/status") || return 0
  while read -r key value _; do
    [ "$key" = "$1:" ] && { echo "$value"; return; }
  done <<<"$status"
}
# A figure of the game's memory in kB: $1 is VmRSS (resident now) or VmHWM (the peak so far); 0 once it
# has gone (an exited game has no memory figures, though its status stays until it is waited for).
memory_kb() {
  local kb
  kb=$(status_field "$1" 2>/dev/null)
  echo "${kb:-0}"
}
peak_kb() { memory_kb VmHWM; }

# The game has ended: no process, or only its exit status left for us to collect (kill -0 still finds
# that one).
game_gone() {
  local state
  state=$(status_field State 2>/dev/null)
  [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ]
}

# After start_game, once the game has gone: says so with $1 (where), its exit status, what a signal
# took it and its log (which names a crash report when one was written), and fails.
report_gone() {
  local status
  wait "$GAME_PID" 2>/dev/null
  status=$?
  if [ "$status" = 127 ]; then
    echo "the game ended $1 (its exit status is not known in this shell)"
  elif [ "$status" -gt 128 ]; then
    echo "the game ended $1: killed by signal $((status - 128)) ($(kill -l $((status - 128)) 2>/dev/null))"
  else
    echo "the game ended $1: exit status $status"
  fi
  echo "its log:"
  cat "$log"
  exit 1
}

# The game's resident memory in kB, checked against $1 kB ($2 names that limit, $3 says where): prints
# the figure and fails past the limit, or with the game's end when it has gone.
resident_under() {
  local kb
  kb=$(memory_kb VmRSS)
  if [ "$kb" = 0 ]; then
    game_gone && report_gone "$3"
    fail "no resident memory figure in the game's status $3"
  fi
  echo "resident memory $3: $kb kB"
  [ "$kb" -lt "$1" ] || fail "resident memory $3 is $kb kB, past $2"
}

# Makes the script's exit end the peak watchdog and the server and remove the folder $1 and the game's log.
clean_up_at_exit() {
  watchdog=
  scratch=$1
  trap '[ -n "$watchdog" ] && kill "$watchdog" 2>/dev/null; stop_xvfb; rm -rf "$scratch" "${log:-}"' EXIT
}

# Starts the game ($1) in the folder $2 and waits for the title with its peak memory watched: past $3 kB
# ($4 names that limit) the game is stopped at once and the script fails. Sets peak, the peak at the title.
title_under_peak() {
  cd "$2" || exit 1
  start_game "$1"
  cd - >/dev/null || exit 1
  stop_game_past_peak "$3" "$4"
  wait_for_title || fail "no title screen"
  alive "at the title"
  peak=$(peak_kb)
  [ "$peak" -lt "$3" ] || { echo "peak memory ${peak} kB, past $4"; cat "$log"; exit 1; }
}

# Stops the game the moment its peak memory passes $1 kB ($2 names that limit in the line it prints), so a
# check of memory fails at once rather than taking the machine's. Sets watchdog, for the script's cleanup.
stop_game_past_peak() {
  local limit=$1 name=$2
  (
    while ! game_gone; do
      if [ "$(peak_kb)" -gt "$limit" ]; then
        echo "the game's peak memory passed $name before the title: it is stopped"
        kill -9 "$GAME_PID"
        exit 0
      fi
      sleep 0.2
    done
  ) &
  watchdog=$!
}

# Waits up to $2 seconds for a viewable window named $1; prints its id.
wait_for_window() {
  local name=$1 limit=$2 waited=0 info
  while [ "$waited" -lt $((limit * 10)) ]; do
    info=$(xwininfo -name "$name" 2>/dev/null || true)
    if echo "$info" | grep -q "IsViewable"; then
      echo "$info" | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p'
      return 0
    fi
    if [ -n "${GAME_PID:-}" ] && ! kill -0 "$GAME_PID" 2>/dev/null; then
      echo "the game exited before its window appeared" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  echo "no window named $name after ${limit}s" >&2
  return 1
}

# Waits up to $2 seconds for process $1 to end; sets EXIT_STATUS.
wait_for_exit() {
  local pid=$1 limit=$2 waited=0
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$waited" -ge $((limit * 10)) ]; then
      echo "process $pid still running after ${limit}s" >&2
      kill -9 "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      EXIT_STATUS=124
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$pid"
  EXIT_STATUS=$?
}

# Starts the game ($1) with its output in a temporary log, waits for its window and focuses it (there is
# no window manager). Sets log, textures, GAME_PID and id.
start_game() {
  log=$(mktemp)
  textures="$(dirname "$1")/../Resources/Textures"
  "$1" >"$log" 2>&1 &
  GAME_PID=$!
  id=$(wait_for_window Tidewell "$(time_left)") || { cat "$log"; exit 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || true
}

# After start_game: fail with a screenshot of the window and the game's log.
fail() {
  local shot
  shot=$(mktemp --suffix=.png)
  "$X11_GRAB" "$id" "$shot" >/dev/null 2>&1
  echo "$1; the window is in $shot"
  cat "$log"
  exit 1
}

# Closes the window as its close button does; fails unless the game then ends with status 0.
close_and_expect_exit_zero() {
  "$X11_CLOSE" "$id"
  wait_for_exit "$GAME_PID" "$(time_left)" || { cat "$log"; exit 1; }
  [ "$EXIT_STATUS" = 0 ] || { echo "exit status $EXIT_STATUS after closing the window"; cat "$log"; exit 1; }
}

# Some of the window's centre lit: frames have run and drawn.
window_drawn() {
  local width height lit total
  read -r width height lit total < <("$X11_GRAB" "$id" 2>/dev/null) || return 1
  [ "${lit:-0}" -gt 0 ]
}

# Fails when the game has stopped; $1 says where.
alive() {
  game_gone && report_gone "$1"
  return 0
}

# With PLAY_SHOTS naming a folder, keeps a screenshot of the window there as $1.png.
keep_shot() {
  [ -n "${PLAY_SHOTS:-}" ] && mkdir -p "$PLAY_SHOTS" && "$X11_GRAB" "$id" "$PLAY_SHOTS/$1.png" >/dev/null
  return 0
}

# Polls a check (a command and its arguments) until it passes, while the game runs, up to the script's
# deadline.
await() {
  while :; do
    alive "waiting for: $*"
    "$@" && return 0
    [ "$SECONDS" -lt "$DEADLINE" ] || return 1
    sleep 0.1
  done
}

# As await, but gives up after $1 seconds when that comes before the deadline.
within() {
  local limit=$((SECONDS + $1))
  shift
  while :; do
    alive "waiting for: $*"
    "$@" && return 0
    [ "$SECONDS" -lt "$limit" ] && [ "$SECONDS" -lt "$DEADLINE" ] || return 1
    sleep 0.1
  done
}

# A number that changes whenever a pixel of the window region (x y w h) does.
region_sum() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" --sum "$@" 2>/dev/null || echo none
}

# The game's own clock, seen from outside: waits until the region (x y w h) has changed $1 times. Each
# change is an animation step of the game, so a wait lasts that much game time however slow the machine
# is. The reader watches the region itself: one process per look would miss most steps on a busy machine
# and stretch the wait far past the game time it stands for.
game_steps() {
  local count=$1
  shift
  alive "waiting for $count steps of the picture at $*"
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" --steps "$count" "$(time_left)" "$@" \
    >/dev/null 2>&1 && return 0
  alive "waiting for $count steps of the picture at $*"
  return 1
}
# The menu level's lantern: its flame steps every 0.15 s of game time, whatever else goes on.
LANTERN_REGION="755 495 28 36"
# In a play level the state bar's icon of the form steps every 0.125 s of game time.
STATE_ICON_REGION="75 60 100 100"

# Window pixels (client, top-left origin) of a point given from the window centre, y up.
client_x() { echo $((640 + $1)); }
client_y() { echo $((360 - $1)); }

# Whether at least percent of the compared pixels of the image's first cell (an image under Textures/,
# or a full path) are drawn at (x, y), w x h. The arguments after the percentage, when given, pick the
# cell or the part of the quad to compare.
#   shows x y w h image columns rows percent [cell | part-x part-y part-w part-h [cell]]
shows() {
  local image=$5 matched compared
  [[ $image == /* ]] || image="$textures/$image"
  # A leak check at every exit of the checker would take longer than the game's frames.
  read -r matched compared < <(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_MATCH" "$id" "$1" "$2" \
    "$3" "$4" "$image" "$6" "$7" "${@:9}") || return 1
  [ "$compared" -gt 0 ] && [ $((matched * 100 / compared)) -ge "$8" ]
}

# The menu level's Start button in either look.
menu_shown() {
  shows 769 153 192 64 Game/UI_MainMenu_Start_normal.png 5 1 80 ||
    shows 769 153 192 64 Game/UI_MainMenu_Start_hover.png 1 1 80
}

# "R G B" of a client pixel of the game's window.
pixel() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" --pixel "$1" "$2" 2>/dev/null || echo "0 0 0"
}

# Waits for the title (its moon is bright), tapping Esc to cut each splash logo short meanwhile. Esc is
# sent only while the moon is dark, so none reaches the game after the title.
wait_for_title() {
  local step=0 red green blue
  while [ "$SECONDS" -lt "$DEADLINE" ]; do
    alive "during the splash screen"
    read -r red green blue < <(pixel 1147 118)
    [ "${red:-0}" -ge 230 ] && return 0
    step=$((step + 1))
    if [ "${red:-0}" -lt 40 ] && [ $((step % 2)) = 0 ]; then
      xdotool key --window "$id" Escape 2>/dev/null || xdotool key Escape
    fi
    sleep 0.25
  done
  return 1
}

# The splash cut short, then a held key leaves the title, until the check $1 (menu_shown by default) sees
# the menu level.
enter_menu_level() {
  local shown=${1:-menu_shown}
  wait_for_title || fail "no title screen"
  xdotool keydown x
  await "$shown" || { xdotool keyup x; fail "level 0's menu never showed"; }
  xdotool keyup x
}

# The dialogue's Enter prompt (either cell of its animation, against one read of the window: the cell
# can change between two reads) at the bottom right of the text box.
dialogue_shown() { shows 1043 606 141 40 Game/UI_Button_Enter.png 2 1 70 0,1; }
no_dialogue() { ! dialogue_shown; }
# The line of text in the box (left of the Enter prompt, right of the portrait).
dialogue_text() { region_sum 300 500 700 100; }
# Splash, title screen and menu level, then the test keys (F1 1) into level 1, and its opening dialogue
# read through.
enter_level1() {
  enter_menu_level
  xdotool key F1 1
  await dialogue_shown || fail "level 1 opened with no dialogue"
  echo "level 1 entered"
  read_through || fail "the opening dialogue stayed open"
}

# Level 1 after its opening dialogue: the top row of the floor's edge (its yellow stripes) as the columns
# from 480 to 1080 see it, below the Solid and clear of the props further right; 0 when fewer than half
# of the columns see it. One read of the window.
floor_edge() {
  local x y points=() r g b i=0 top=0 seen=0 column=-1
  for x in $(seq 480 40 1080); do
    for y in $(seq 500 600); do
      points+=("$x" "$y")
    done
  done
  while read -r r g b; do
    if [ $((i / 101)) != "$column" ] && [ "${r:-0}" -ge 180 ] && [ "${g:-0}" -ge 140 ] && [ "${b:-255}" -le 90 ]; then
      column=$((i / 101))
      seen=$((seen + 1))
      y=$((500 + i % 101))
      [ "$top" = 0 ] || [ "$y" -lt "$top" ] && top=$y
    fi
    i=$((i + 1))
  done < <(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$X11_GRAB" "$id" --pixel "${points[@]}" 2>/dev/null)
  [ "$seen" -ge 8 ] && echo "$top" || echo 0
}
# The edge just below the Solid's feet at one row over four steps of the clock: the Solid stands on it.
standing() {
  local row step
  row=$(floor_edge)
  [ "$row" -ge 505 ] && [ "$row" -le 555 ] || return 1
  for step in 1 2 3 4; do
    game_steps 1 $STATE_ICON_REGION && [ "$(floor_edge)" = "$row" ] || return 1
  done
  FLOOR=$row
}

# Return through a dialogue until its box has gone: each Return waits for its line to change (a Return
# the game has not yet seen would otherwise skip a line, which is harmless, or be lost on a slow frame).
read_through() {
  local text
  moved_on() { no_dialogue || [ "$(dialogue_text)" != "$text" ]; }
  while dialogue_shown; do
    text=$(dialogue_text)
    xdotool key Return
    within 5 moved_on || true
    [ "$SECONDS" -lt "$DEADLINE" ] || return 1
  done
}
