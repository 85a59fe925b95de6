#!/usr/bin/env bash
# The Windows program under Wine on the Wine session's display, driven through the X
# server as a user would: a first start in a folder of its own, the moving squares, the
# frame rate, keys, closing through the close box with the closing dialog, and the
# settings file it leaves; or, with "endsession", the session ending while it runs.
#   program_test.sh WINESESSION PREFIX PROGRAM ENDSESSION-HELPER [endsession]
set -euo pipefail
session=$1 prefix=$2 program=$3 helper=$4 how=${5:-close}
source "$(dirname "$0")/driving.sh"
program_folder

# Coloured squares on black: some lit pixels with colour in them, most of them black.
squares() {
  shot squares &&
    awk -v v="$(lit_share squares)" 'BEGIN { exit !(v > 0.005 && v < 0.5) }' &&
    [[ $(chroma_max squares) == 1 ]]
}
# Which columns and rows have anything lit: the same after each frame of one
# projection only by chance, so a changed projection shows as a change in them.
changed_picture() { shot after && ! cmp -s <(strips before) <(strips after); }
strips() { convert "$(picture "$1")" -colorspace gray -threshold 1% -scale "1x$(identify -format %h "$(picture "$1")")!" txt:-; }

frames_in_a_second() {
  local before after
  before=$(wc -l <frames.log)
  sleep 1
  after=$(wc -l <frames.log)
  echo $((after - before))
}

start_program FLIMMERBOX_FRAME_LOG=frames.log "$(program_exe)"
main_window

eventually squares || fail "no coloured squares on black: $(lit_share squares) lit"
eventually test -s frames.log || fail "no frame logged"
frames=$(frames_in_a_second)
((frames >= 50 && frames <= 150)) || fail "$frames frames in a second"

# "f" shows the frame-rate line on its white strip at 20,20; the first projection
# turns the cloud about its vertical axis, space changes to the next one; "g" the
# colouring.
no_statistics || fail "white at 20,20 before the statistics were asked for"
press f
eventually statistics || fail "no statistics line at 20,20 after f: $(pixel_at stats 20 20)"
press f
eventually no_statistics || fail "the statistics line stayed after a second f"
shot before
press space g
eventually changed_picture || fail "space did not change the picture"

if [[ $how == endsession ]]; then
  # The session ends: the settings are kept without any dialog, and the program ends.
  # The helper's output has Windows line ends.
  answer=$(bash "$session" gui "$prefix" "$helper" "$title" | tr -d '\r') || fail "the helper failed: $answer"
  [[ $answer == "query 1" ]] || fail "WM_QUERYENDSESSION answered '$answer'"
  dialog_seen() { xdotool search --onlyvisible --name "^$dialog_title\$" >/dev/null 2>&1; }
  for _ in $(seq 50); do
    dialog_seen && fail "a dialog at the session's end"
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
else
  close_to_dialog
  press Return
fi
ended_well "$pid"

# The first start's place is the designed one (left 192, top 107, 393 x 343 outside),
# within reach of a 1280 x 800 screen; space made mode 1 and "g" colouring 1, lines
# off and points on as by default.
same_bytes "$ini" '[Fenstermainform]\r\nVonOben=107\r\nLinks=192\r\nHoehe=343\r\nBreite=393\r\n\r\n[ini]\r\nmodus=1\r\nlinien=0\r\npunkte=1\r\ngrau=1\r\n'
echo "passed ($how; $frames frames in a second)"
