# What the end-to-end tests of the Windows programs share, sourced by each of them after
# it has set `session` (and, on the shared session, `prefix`): a folder of the test's
# own, the programs it started ended by their process ids, finding windows, typing and
# clicking as a user would, waiting for the end, screenshots and what they show. Every
# wait is for a condition.
#   program_folder [NAME]          the session's display; `program` copied into a folder
#                                  of its own as NAME (Flimmerbox.exe), started from
#                                  another one, which becomes the current folder
#   start_program [NAME=VALUE...] PROGRAM [ARGS...]
#                                  starts it in the background, its id in `pid` and last
#                                  in `pids`
#   ended PID / ended_well PID [WHAT]
#                                  it ended within ten seconds (its exit code in
#                                  `status`) / and with 0, else the test fails
#   window_named NAME              the visible window of exactly that name
#   eventually CHECK...            the check holds within five seconds
#   activate WID, press KEY...     the focus to WID; keys into the window that has it
#   click_at WID X Y, click_close_box WID
#   shot NAME [WID], picture NAME  a screenshot of WID's client area, and its file
#   same_bytes FILE PRINTF-FORMAT  FILE holds exactly what the format gives
# and, with `facts` set (the window_facts helper), what Windows reports of windows.
# xdotool reports window names as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
export DISPLAY
work=$(mktemp -d)
pid=""
pids=()
cleanups=()

# Programs still running when the test stops are ended by their process ids; then
# what the test changed is put back, and its folder goes.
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

use_session_display() { DISPLAY=$(bash "$session" display "$prefix"); }

# The program in a folder of its own, started from another one: its settings belong
# beside it, not where it was started.
program_folder() {
  use_session_display
  mkdir "$work/program" "$work/started" "$work/shots"
  cp "$program" "$work/program/${1:-Flimmerbox.exe}"
  ini=$work/program/Flimmerbox.ini
  cd "$work/started"
}
program_exe() { echo "$work/program/Flimmerbox.exe"; }
title="Lichtspiel-Werkstatt - Flimmerbox 1.1 - Freeware"
dialog_title="Vielen Dank für Ihre Interesse"

# wine_run ARGS...: a Windows console program of the prefix (reg, attrib, the helper),
# its output without Windows line ends.
wine_run() { bash "$session" run "$prefix" LANG=C.UTF-8 "$@" | tr -d '\r'; }
facts() { wine_run "$facts" "$@"; }

# LANG is pinned so that the ANSI code page is Windows-1252.
start_program() {
  bash "$session" gui "$prefix" LANG=C.UTF-8 "$@" &
  pid=$!
  pids+=("$pid")
}

ended() {
  status=0
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1" || status=$?
  local kept=() pid
  for pid in "${pids[@]}"; do [[ $pid == "$1" ]] || kept+=("$pid"); done
  pids=("${kept[@]}")
}
ended_well() {
  local what=${2:+ ($2)}
  ended "$1" || fail "the program did not end$what"
  ((status == 0)) || fail "exit code $status$what"
}

window_named() {
  local wid
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$wid" ]] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

eventually() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

activate() { xdotool windowactivate --sync "$1" >/dev/null; }
press() { xdotool key "$@"; }

# click_at WID X Y [CLICK-OPTIONS...]: a click at those coordinates of the window's
# client area (Wine's X window of a window with a frame is its client area).
click_at() {
  local x y
  read -r x y <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
  xdotool mousemove "$((x + $2))" "$((y + $3))" click "${@:4}" 1
}

# Where X puts the close box of openbox's frame: at the right end of the title bar,
# a square of the title bar's height.
click_close_box() {
  local x y w right top
  read -r x y <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
  w=$(xwininfo -id "$1" | awk '/Width:/ { print $NF }')
  read -r _ right top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  xdotool mousemove "$((x + w + right - top / 2))" "$((y - top / 2))" click 1
}

# The main window of a started program, activated.
main_window() {
  wid=$(window_named "$title") || fail "no main window named '$title'"
  activate "$wid"
}

# Closes the main window through its close box and waits for the closing dialog.
close_to_dialog() {
  click_close_box "$wid"
  dialog=$(window_named "$dialog_title") || fail "no closing dialog"
  activate "$dialog"
}

# Ends the program through the closing dialog's "Ende" (151, 31, 75 x 30) and checks
# that it ends with code 0.
end_through_dialog() {
  click_at "$dialog" 188 46
  ended_well "$1"
}

same_bytes() {
  # shellcheck disable=SC2059
  printf "$2" >"$work/expected"
  cmp -s "$1" "$work/expected" || fail "$1 holds $(od -c "$1" 2>&1 | head -n 20)"
}

# A window that has gone makes import try again and again: it gets ten seconds.
shot() { timeout 10 import -window "${2:-$wid}" "$work/shots/$1.png"; }
picture() { echo "$work/shots/$1.png"; }
differ() { [[ $(compare -metric AE "$(picture "$1")" "$(picture "$2")" null: 2>&1 || true) != 0 ]]; }

# What the main window's picture shows. Every pixel that is not pure black, made white:
lit_mask() { convert "$(picture "$1")" -fill white +opaque black -colorspace gray "${@:2}"; }
lit_share() { lit_mask "$1" -format "%[fx:mean]" info:; }
black() { shot black && [[ $(lit_share black) == 0 ]]; }
# Thin lines alone: more lit than nothing, far from all of it.
lines() { shot lines && awk -v v="$(lit_share lines)" 'BEGIN { exit !(v > 0.01 && v < 0.6) }'; }
chroma_max() { convert "$(picture "$1")" -fx "abs(r-g)+abs(g-b)" -format "%[fx:maxima > 0]" info:; }
channels_max() { convert "$(picture "$1")" -format "%[fx:maxima.r > 0] %[fx:maxima.g > 0] %[fx:maxima.b > 0]" info:; }
reds() { shot reds && [[ $(channels_max reds) == "1 0 0" ]]; }
greys() { shot greys && [[ $(lit_share greys) != 0 && $(chroma_max greys) == 0 ]]; }
colours() { shot colours && [[ $(channels_max colours) == "1 1 1" && $(chroma_max colours) == 1 ]]; }
has_white() { [[ $(convert "$(picture "$1")" -fill black +opaque white -format "%[fx:maxima]" info:) == 1 ]]; }
white_point() { shot drift && has_white drift; }
pixel_at() { convert "$(picture "$1")" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr a-f A-F; }
statistics() { shot stats && [[ $(pixel_at stats 20 20) == FFFFFF ]]; }
no_statistics() { shot plain && [[ $(pixel_at plain 20 20) != FFFFFF ]]; }
