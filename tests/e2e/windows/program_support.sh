# What the end-to-end tests of the whole Windows program share, sourced by each of them
# after it has set `session`, `prefix`, `program` and `facts` (the window_facts helper):
# the session's display, a folder of the test's own holding the program in a folder
# of its own, starting and ending it, waiting for windows and asking Windows about them.
# xdotool reports window names as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
export DISPLAY
DISPLAY=$(bash "$session" display "$prefix")
work=$(mktemp -d)
mkdir "$work/program" "$work/started"
cp "$program" "$work/program/Flimmerbox.exe"
ini=$work/program/Flimmerbox.ini
title="Lichtspiel-Werkstatt - Flimmerbox 1.1 - Freeware"
dialog_title="Vielen Dank für Ihre Interesse"
cd "$work/started"
pids=()
cleanups=()

# Programs still running when the test stops are ended by their process ids; then
# what the test changed in the prefix is put back, and its folder goes.
end_programs() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
clean_up() {
  local step
  end_programs
  for step in "${cleanups[@]}"; do eval "$step" || true; done
  rm -rf "$work"
}
trap clean_up EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wine ARGS...: a Windows console program of the prefix (reg, attrib, the helper), its
# output without Windows line ends.
wine_run() { bash "$session" run "$prefix" LANG=C.UTF-8 "$@" | tr -d '\r'; }
facts() { wine_run "$facts" "$@"; }

# start_program [NAME=VALUE...] [ARGS...]: the program from its folder, in the
# background, with LANG pinned so that the ANSI code page is Windows-1252; its process
# id is the last of `pids`.
start_program() {
  bash "$session" gui "$prefix" LANG=C.UTF-8 "$@" &
  pids+=($!)
}
program_exe() { echo "$work/program/Flimmerbox.exe"; }

# window_named NAME: the id of the visible X window of exactly that name, within ten
# seconds.
window_named() {
  local wid
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$wid" ]] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

# eventually CHECK...: the check holds within five seconds.
eventually() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# ended PID: the process has ended within ten seconds; its exit code in `status`.
ended() {
  status=0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1" || status=$?
  local kept=() pid
  for pid in "${pids[@]}"; do [[ $pid == "$1" ]] || kept+=("$pid"); done
  pids=("${kept[@]}")
}

# click_at WID X Y [CLICK-OPTIONS...]: a click at those coordinates of the window's
# client area (Wine's X window of a window with a frame is its client area).
click_at() {
  local x y
  read -r x y <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
  xdotool mousemove "$((x + $2))" "$((y + $3))" click "${@:4}" 1
}

# The close box of openbox's frame: at the right end of the title bar, a square of
# the title bar's height.
click_close_box() {
  local x y w extents right top
  read -r x y <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
  w=$(xwininfo -id "$1" | awk '/Width:/ { print $NF }')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r _ right top _ <<<"$extents"
  xdotool mousemove "$((x + w + right - top / 2))" "$((y - top / 2))" click 1
}

# The main window of a started program, activated.
main_window() {
  wid=$(window_named "$title") || fail "no main window named '$title'"
  xdotool windowactivate --sync "$wid" >/dev/null
}

# Closes the main window through its close box and waits for the closing dialog.
close_to_dialog() {
  click_close_box "$wid"
  dialog=$(window_named "$dialog_title") || fail "no closing dialog"
  xdotool windowactivate --sync "$dialog" >/dev/null
}

# Ends the program through the closing dialog's "Ende" (151, 31, 75 x 30) and checks
# that it ends with code 0.
end_through_dialog() {
  click_at "$dialog" 188 46
  ended "$1" || fail "the program did not end"
  ((status == 0)) || fail "exit code $status"
}
