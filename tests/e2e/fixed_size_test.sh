#!/usr/bin/env bash
# The dialogs of fixed size under Xvfb with openbox: the closing dialog, the notice and
# the button dialog tell the window manager that they can be neither resized, maximised
# nor minimised (equal minimum and maximum size, Motif hints without the functions and
# buttons to maximise and minimise), and the window manager offers no maximise. A request to maximise, to go full
# screen or to minimise changes nothing: each dialog stays on the screen at its place
# and size, and still ends as it should, the program with code 0.
#   fixed_size_test.sh PROGRAM NOTICE_DEMO BUTTON_DIALOG_DEMO
set -euo pipefail
program=$1
notice_demo=$2
button_demo=$3
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
app=$(dirname "$(private_copy "$program")")

# _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
readonly MWM_HINTS_FUNCTIONS=0x1 MWM_HINTS_DECORATIONS=0x2
readonly MWM_FUNC_ALL=0x1 MWM_FUNC_MINIMIZE=0x8 MWM_FUNC_MAXIMIZE=0x10
readonly MWM_DECOR_ALL=0x1 MWM_DECOR_MINIMIZE=0x20 MWM_DECOR_MAXIMIZE=0x40

geometry() { xwininfo -id "$1" | awk '/Absolute upper-left [XY]|Width:|Height:/ { printf "%s ", $NF } END { print "" }'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
normal_state() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
back_as_before() { viewable "$1" && normal_state "$1" && [[ "$(geometry "$1")" == "$2" ]]; }

offers_close() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE; }

# The hints the dialog gives: a fixed size, and no function or button to maximise or
# minimise.
check_hints() {
  local wid=$1 size=${2:-} flags functions decorations hints minimum maximum
  hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
  minimum=$(sed -n 's/.*program specified minimum size: //p' <<<"$hints")
  maximum=$(sed -n 's/.*program specified maximum size: //p' <<<"$hints")
  [[ -n $minimum && $minimum == "$maximum" && ${size:-$minimum} == "$minimum" ]] ||
    fail "size not fixed${size:+ at $size}: $(tr -s '\n\t' ' ' <<<"$hints")"
  IFS=', ' read -r flags functions decorations _ < <(xprop -id "$wid" _MOTIF_WM_HINTS | sed -n 's/.*= //p')
  [[ -n $decorations ]] || fail "no Motif hints"
  (( (flags & MWM_HINTS_FUNCTIONS) && !(functions & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE)) )) ||
    fail "Motif functions $functions (flags $flags) allow minimise or maximise"
  (( (flags & MWM_HINTS_DECORATIONS) &&
     !(decorations & (MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE)) )) ||
    fail "Motif decorations $decorations (flags $flags) ask for minimise or maximise buttons"
  # The window manager's answer.
  eventually offers_close "$wid" || fail "no allowed actions"
  ! xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | grep -qE '_NET_WM_ACTION_(MAXIMIZE|RESIZE)' ||
    fail "the window manager offers: $(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)"
}

# Requests of the window manager's own (as from its buttons, menus and keys): each one
# leaves the dialog where and as it was.
check_requests() {
  local wid=$1 before request
  before=$(geometry "$wid")
  for request in add,maximized_vert,maximized_horz add,fullscreen; do
    wmctrl -i -r "$wid" -b "$request" || fail "wmctrl $request"
    sleep 0.5  # time for the window manager to act; then for the dialog to come back
    eventually back_as_before "$wid" "$before" || fail "after $request: $(geometry "$wid"), was $before; $(xprop -id "$wid" _NET_WM_STATE)"
  done
  xdotool windowminimize "$wid"
  eventually back_as_before "$wid" "$before" ||
    fail "minimised: $(xprop -id "$wid" WM_STATE | tr -s '\n\t' ' '), $(geometry "$wid"), was $before"
  # Once more, after the first was refused.
  xdotool windowminimize "$wid"
  eventually back_as_before "$wid" "$before" || fail "minimised a second time: $(geometry "$wid"), was $before"
}

# The closing dialog: after the requests, the program lives on and ends through "Ende".
start_program "no window" "$app/Flimmerbox"
close_window "$wid"
dialog=$(closing_dialog "$pid") || fail "no closing dialog"
eventually [ -n "$(xprop -id "$dialog" _NET_FRAME_EXTENTS 2>/dev/null | grep '=')" ] || fail "the dialog has no frame"
sleep 0.5
check_hints "$dialog" "256 by 67"
check_requests "$dialog"
kill -0 "$pid" || fail "the program ended"
viewable "$wid" || fail "the main window left the screen"
answer_closing_dialog "$pid" || fail "the closing dialog went away"
program_ended "the program still runs after Return in the closing dialog"

# The notice of a file that is not there: Return closes it.
"$notice_demo" "$X_SESSION_DIR/Fehlt.txt" &
pid=$!
kill_at_exit "$pid"
notice=$(wait_for_window "$pid") || fail "no notice"
sleep 1
check_hints "$notice"
check_requests "$notice"
focus_window "$notice"
xdotool key --clearmodifiers Return
program_ended "the notice did not end with Return"

# The button dialog with its OK button: Return gives 1.
out="$X_SESSION_DIR/result"
"$button_demo" "Nur lesen" 0 4 >"$out" &
pid=$!
kill_at_exit "$pid"
form=$(wait_for_window "$pid") || fail "no button dialog"
sleep 1
check_hints "$form"
check_requests "$form"
focus_window "$form"
xdotool key --clearmodifiers Return
program_ended "the button dialog did not end with Return"
[[ $(cat "$out") == 1 ]] || fail "the button dialog gave $(cat "$out"), expected 1"
echo "fixed-size dialogs: passed"
