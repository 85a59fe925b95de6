# Sourced by scripts that need a private X display: Xvfb on a free display number
# with openbox as window manager. Both are stopped when the calling script exits.
#   start_x_session [WIDTHxHEIGHT[,WIDTHxHEIGHT...]] [none]
#                                    sets DISPLAY; with "none", no window manager runs;
#                                    several sizes are monitors side by side, tops aligned,
#                                    the first the primary one (RandR monitors of one screen)
#   kill_at_exit PID                 kills that process (if still running) when the session stops
#   wait_for_window PID [NAME]       prints the id of PID's visible window (whose title
#                                    matches the regular expression NAME)
#   wait_for_exit PID                waits ten seconds at most for PID, a child of the
#                                    script, to end; returns its exit status, 124 if it runs on
#   close_window WID                 asks the window manager to close it
#   closing_dialog PID               prints the id of PID's closing dialog once it shows
#   answer_closing_dialog PID        ends PID's closing dialog with Return ("Ende")
#   focus_window WID                 gives it the keyboard focus, with or without a
#                                    window manager
#   start_program WHY PROGRAM [ARGS...]
#                                    starts it and waits for its window (sets pid and wid)
#   end_program [without_window_manager TOOL]
#                                    closes that window, answers the closing dialog and
#                                    expects exit code 0
#   program_ended [WHY]              waits for that program to end by itself, with exit
#                                    code 0
#   use_private_home                 points HOME and XDG_CONFIG_HOME into the session's
#                                    folder, so a test never touches the real user's files
#   private_copy PROGRAM             copies the program into the session's folder
#   outer_geometry WID               prints "LEFT TOP WIDTH HEIGHT " of the window with the
#                                    frame the window manager reports, if any
#   fail MESSAGE                     ends a test script with the message
#   eventually COMMAND...            retries the command for up to five seconds
#   lit_share PICTURE                prints the share of its pixels brighter than black
#   red_only PICTURE                 succeeds when it has red and no green or blue

start_x_session() {
  local size=${1:-1280x800} manager=${2:-openbox}
  X_SESSION_PIDS=()
  X_SESSION_DIR=$(mktemp -d)
  # Neither server keeps the caller's output open: a test runner waits for that.
  # Without -noreset the server resets whenever its last client leaves, and a client
  # connecting in that moment is refused.
  Xvfb -displayfd 3 -screen 0 "$(screen_around "$size")x24" -nolisten tcp -noreset 3>"$X_SESSION_DIR/display" >/dev/null 2>"$X_SESSION_DIR/xvfb.log" &
  X_SESSION_XVFB=$!
  trap stop_x_session EXIT
  for _ in $(seq 100); do
    [[ -s "$X_SESSION_DIR/display" ]] && break
    sleep 0.1
  done
  [[ -s "$X_SESSION_DIR/display" ]] || { echo "Xvfb did not start" >&2; cat "$X_SESSION_DIR/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(cat "$X_SESSION_DIR/display")"
  mkdir -m 700 "$X_SESSION_DIR/runtime"
  export XDG_RUNTIME_DIR="$X_SESSION_DIR/runtime"
  split_into_monitors "$size" || return 1
  [[ $manager == none ]] && return 0
  openbox --sm-disable </dev/null >"$X_SESSION_DIR/openbox.log" 2>&1 &
  X_SESSION_WM=$!
  # The window manager is ready when it has claimed the screen; on a busy machine
  # that can take a while.
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$X_SESSION_WM" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not start:" >&2
  cat "$X_SESSION_DIR/openbox.log" >&2
  return 1
}

# The screen that holds monitors of these sizes side by side: "1920x1080,800x600" gives
# 2720x1080.
screen_around() {
  local width=0 height=0 monitor
  for monitor in ${1//,/ }; do
    width=$((width + ${monitor%x*}))
    ((${monitor#*x} > height)) && height=${monitor#*x}
  done
  echo "${width}x${height}"
}

# Splits the screen into monitors of these sizes, left to right; the first one shows the
# server's one output, which makes it the primary monitor. The sizes in millimetres
# are those of 96 dots per inch.
split_into_monitors() {
  local monitors=(${1//,/ }) left=0 output=screen index width height
  ((${#monitors[@]} > 1)) || return 0
  for index in "${!monitors[@]}"; do
    width=${monitors[index]%x*} height=${monitors[index]#*x}
    xrandr --setmonitor "monitor$index" \
      "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+$left+0" "$output" >/dev/null ||
      { echo "xrandr could not make monitor $index" >&2; return 1; }
    left=$((left + width)) output=none
  done
}

kill_at_exit() { X_SESSION_PIDS+=("$1"); }

stop_x_session() {
  local pid
  for pid in ${X_SESSION_PIDS[@]+"${X_SESSION_PIDS[@]}"}; do kill -9 "$pid" 2>/dev/null || true; done
  X_SESSION_PIDS=()
  for pid in ${X_SESSION_WM:-} ${X_SESSION_XVFB:-}; do
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  X_SESSION_WM="" X_SESSION_XVFB=""
  [[ -n "${X_SESSION_DIR:-}" ]] && rm -rf "$X_SESSION_DIR"
  return 0
}

wait_for_window() {
  local pid=$1 name=${2:-} wid
  local filter=(--onlyvisible --pid "$pid")
  [[ -z $name ]] || filter=(--all "${filter[@]}" --name "$name")
  for _ in $(seq 100); do
    wid=$(xdotool search "${filter[@]}" 2>/dev/null | head -n 1)
    [[ -n "$wid" ]] && { echo "$wid"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

use_private_home() {
  mkdir -p "$X_SESSION_DIR/home/.config"
  export HOME="$X_SESSION_DIR/home"
  export XDG_CONFIG_HOME="$X_SESSION_DIR/home/.config"
}

# A copy of the program in a folder of the session's own: the program keeps its
# settings next to itself when it can, and a test must start from none.
private_copy() {
  mkdir -p "$X_SESSION_DIR/app"
  cp "$1" "$X_SESSION_DIR/app/Flimmerbox"
  echo "$X_SESSION_DIR/app/Flimmerbox"
}

outer_geometry() {
  local client frame left top width height frame_left frame_right frame_top frame_bottom
  client=$(xwininfo -id "$1" | awk '/Absolute upper-left|Width:|Height:/ { printf "%s ", $NF }')
  # Left, right, top, bottom; none without a window manager.
  frame=$(xprop -id "$1" _NET_FRAME_EXTENTS | awk -F' = ' '/=/ { gsub(/,/, ""); print $2 }')
  read -r left top width height <<<"$client"
  read -r frame_left frame_right frame_top frame_bottom <<<"${frame:-0 0 0 0}"
  echo "$((left - frame_left)) $((top - frame_top)) $((width + frame_left + frame_right))" \
    "$((height + frame_top + frame_bottom)) "
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the command until it succeeds, five seconds at most: a program on a busy
# machine can take a while to answer a key or to place its window.
eventually() {
  for _ in $(seq 25); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

lit_share() { convert "$1" -colorspace gray -threshold 1% -format "%[fx:mean]" info:; }

red_only() { [[ $(convert "$1" -format "%[fx:maxima.g] %[fx:maxima.b] %[fx:maxima.r > 0]" info:) == "0 0 1" ]]; }

# The window manager's own close (as from the title bar), which sends the window
# WM_DELETE_WINDOW.
close_window() {
  wmctrl -i -c "$1"
}

# The closing dialog the program shows when its main window closes, found by its caption.
closing_dialog() { wait_for_window "$1" '^Vielen Dank'; }

wait_for_exit() {
  local pid=$1 status=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 124
  wait "$pid" || status=$?
  return "$status"
}

focus_window() {
  if [[ -n "${X_SESSION_WM:-}" ]]; then
    xdotool windowactivate --sync "$1"
  else
    xdotool windowfocus --sync "$1"
  fi
}

answer_closing_dialog() {
  local wid
  wid=$(closing_dialog "$1") || return 1
  focus_window "$wid"
  xdotool key --clearmodifiers Return
}

# start_program WHY PROGRAM [ARGUMENTS...]: starts the program and waits for its
# window; sets pid and wid, and fails with WHY when no window comes.
start_program() {
  local why=$1 program=$2
  shift 2
  "$program" "$@" &
  pid=$!
  kill_at_exit "$pid"
  wid=$(wait_for_window "$pid") || fail "$why"
}

# Ends the program started last as a user does: closes its window, answers the
# closing dialog and expects exit code 0. With "without_window_manager" the window is
# asked to close by the given tool, as no window manager is there to do it.
end_program() {
  if [[ ${1:-} == without_window_manager ]]; then
    "$2" "$wid" || fail "could not ask the window to close"
  else
    close_window "$wid"
  fi
  answer_closing_dialog "$pid" || fail "no closing dialog"
  program_ended
}

# program_ended [WHY]: waits up to 10 s for the program started last to end by itself
# and expects exit code 0; fails with WHY when it still runs.
program_ended() {
  local status=0
  wait_for_exit "$pid" || status=$?
  [[ $status != 124 ]] || fail "${1:-the program did not end}"
  [[ $status == 0 ]] || fail "exit code $status"
}
