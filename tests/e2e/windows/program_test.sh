#!/usr/bin/env bash
# The Windows program under Wine on the Wine session's display, driven through the X
# server as a user would: a first start in a folder of its own, the moving squares, the
# frame rate, keys, closing through the close box with the closing dialog, and the
# settings file it leaves; or, with "endsession", the session ending while it runs.
#   program_test.sh WINESESSION PREFIX PROGRAM ENDSESSION-HELPER [endsession]
set -euo pipefail
session=$1 prefix=$2 program=$3 helper=$4 how=${5:-close}
# xdotool reports window names as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
export DISPLAY
DISPLAY=$(bash "$session" display "$prefix")
work=$(mktemp -d)
# The program in a folder of its own, started from another one: its settings belong
# beside it, not where it was started.
mkdir "$work/program" "$work/started"
cp "$program" "$work/program/Flimmerbox.exe"
cd "$work/started"
pid=""

# The program is ended by its process id where the test stops early.
end_program() {
  [[ -n "$pid" ]] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}
trap 'end_program; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# window_named NAME: the id of the visible window of exactly that name, within ten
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

shot() { import -window "$wid" "$work/$1.png"; }
# Pixels of the picture brighter than black, and black ones.
count_of() { convert "$work/$1.png" -fill white +opaque black -fill black -opaque black -format "%[fx:$2]" info:; }
lit_share() { count_of "$1" "mean"; }
# Coloured squares on black: some lit pixels with colour in them, most of them black.
squares() {
  shot squares &&
    awk -v v="$(lit_share squares)" 'BEGIN { exit !(v > 0.005 && v < 0.5) }' &&
    [[ $(convert "$work/squares.png" -fx "abs(r-g)+abs(g-b)" -format "%[fx:maxima > 0]" info:) == 1 ]]
}
pixel_at() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr a-f A-F; }
statistics() { shot stats && [[ $(pixel_at stats 20 20) == FFFFFF ]]; }
no_statistics() { shot plain && [[ $(pixel_at plain 20 20) != FFFFFF ]]; }
# Which columns and rows have anything lit: the same after each frame of one
# projection only by chance, so a changed projection shows as a change in them.
changed_picture() { shot after && ! cmp -s <(strips before) <(strips after); }
strips() { convert "$work/$1.png" -colorspace gray -threshold 1% -scale "1x$(identify -format %h "$work/$1.png")!" txt:-; }

frames_in_a_second() {
  local before after
  before=$(wc -l <frames.log)
  sleep 1
  after=$(wc -l <frames.log)
  echo $((after - before))
}

# Where X puts the close box of openbox's frame: at the right end of the title bar,
# a square of the title bar's height.
click_close_box() {
  local x y w extents
  read -r x y <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
  w=$(xwininfo -id "$wid" | awk '/Width:/ { print $NF }')
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r _ right top _ <<<"$extents"
  xdotool mousemove "$((x + w + right - top / 2))" "$((y - top / 2))" click 1
}

title="Lichtspiel-Werkstatt - Flimmerbox 1.1 - Freeware"
LANG=C.UTF-8 FLIMMERBOX_FRAME_LOG=frames.log bash "$session" gui "$prefix" "$work/program/Flimmerbox.exe" &
pid=$!
wid=$(window_named "$title") || fail "no main window named '$title'"
xdotool windowactivate --sync "$wid" >/dev/null

eventually squares || fail "no coloured squares on black: $(lit_share squares) lit"
eventually test -s frames.log || fail "no frame logged"
frames=$(frames_in_a_second)
((frames >= 50 && frames <= 150)) || fail "$frames frames in a second"

# "f" shows the frame-rate line on its white strip at 20,20; the first projection
# turns the cloud about its vertical axis, space changes to the next one; "g" the
# colouring.
no_statistics || fail "white at 20,20 before the statistics were asked for"
xdotool key f
eventually statistics || fail "no statistics line at 20,20 after f: $(pixel_at stats 20 20)"
xdotool key f
eventually no_statistics || fail "the statistics line stayed after a second f"
shot before
xdotool key space g
eventually changed_picture || fail "space did not change the picture"

if [[ $how == endsession ]]; then
  # The session ends: the settings are kept without any dialog, and the program ends.
  # The helper's output has Windows line ends.
  answer=$(bash "$session" gui "$prefix" "$helper" "$title" | tr -d '\r') || fail "the helper failed: $answer"
  [[ $answer == "query 1" ]] || fail "WM_QUERYENDSESSION answered '$answer'"
  dialog_seen() { xdotool search --onlyvisible --name "^Vielen Dank für Ihre Interesse\$" >/dev/null 2>&1; }
  for _ in $(seq 50); do
    dialog_seen && fail "a dialog at the session's end"
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
else
  click_close_box
  dialog=$(window_named "Vielen Dank für Ihre Interesse") || fail "no closing dialog"
  xdotool windowactivate --sync "$dialog" >/dev/null
  xdotool key Return
fi

status=0
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
wait "$pid" || status=$?
pid=""
((status == 0)) || fail "exit code $status"

# The first start's place is the designed one (left 192, top 107, 393 x 343 outside),
# within reach of a 1280 x 800 screen; space made mode 1 and "g" colouring 1, lines
# off and points on as by default.
printf '[Fenstermainform]\r\nVonOben=107\r\nLinks=192\r\nHoehe=343\r\nBreite=393\r\n\r\n[ini]\r\nmodus=1\r\nlinien=0\r\npunkte=1\r\ngrau=1\r\n' >expected.ini
ini=$work/program/Flimmerbox.ini
cmp -s "$ini" expected.ini || fail "settings file: $(od -c "$ini" 2>&1; ls "$work"/*)"
echo "passed ($how; $frames frames in a second)"
