#!/usr/bin/env bash
# The dialogs of fixed size as native Wayland clients, in weston's window inside Xvfb.
# Qt's own title bar would offer to maximise and minimise them, and a maximised window
# of fixed size is a protocol error that ends the program; so they draw a title bar of
# their own, without those buttons. The closing dialog is its client area and that bar
# alone (256 x 67 and 24 rows), no frame of Qt's around it. Clicks where Qt's maximise
# button sat, a double click on the bar and a drag of it leave the program running and
# the dialog at its size (the drag moves it); its close box ends the program with code 0.
# The button dialog, the notice and the plain message box show the same bar and survive
# the same clicks.
#   wayland_fixed_size_test.sh PROGRAM BUTTON_DIALOG_DEMO NOTICE_DEMO
set -euo pipefail
program=$1
button_demo=$2
notice_demo=$3
source "$(dirname "$0")/../../tools/westonsession.sh"
readonly bar=24
main_title='* - Flimmerbox 1.1 - Freeware'

corners_of() { local c=($1); echo "${c[0]} ${c[1]} ${c[2]} ${c[3]}"; }
size_of() { local c=($1); echo "$((c[2] - c[0]))x$((c[3] - c[1]))"; }
alive() { kill -0 "$1" 2>/dev/null || fail "$2: the program ended: $(cat "$output")"; }
# Does it again until the program ends, ten times at most: weston hands a new window the
# keyboard and the pointer in its own time, and drops what comes before.
until_ended() {
  for _ in $(seq 10); do
    "$@"
    for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null && sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || return 0
  done
}
close_box_of() { local c=($(toplevel "$pid" "$1")); [[ ${#c[@]} -ge 4 ]] && click_at "$((c[2] - 12))" "$((c[1] + 12))"; }
# Clicks where Qt's title bar has its maximise button, 43 pixels in from the right edge
# and 15 down, then moves the pointer over the dialog's buttons (the protocol error came
# with the next frame), then a double click in the middle of the bar. The dialog keeps
# its size.
maximise_attempts() {
  local pid=$1 title=$2 size=$3 c
  c=($(toplevel "$pid" "$title"))
  # The pointer enters the dialog first, as a hand on the mouse does.
  xdotool mousemove --sync "$(((c[0] + c[2]) / 2))" "$(((c[1] + c[3]) / 2))"
  sleep 0.3
  click_at "$((c[2] - 43))" "$((c[1] + 15))"
  sleep 0.5
  # Over the buttons at the bottom, which the next frame shows lit.
  xdotool mousemove --sync "$((c[2] - 50))" "$((c[3] - 22))"
  sleep 0.3
  xdotool mousemove --sync "$((c[0] + 50))" "$((c[3] - 22))"
  sleep 1
  alive "$pid" "a click where Qt's maximise button sat"
  c=($(toplevel "$pid" "$title"))
  xdotool mousemove --sync "$(((c[0] + c[2]) / 2))" "$((c[1] + bar / 2))" click --repeat 2 --delay 80 1
  xdotool mousemove_relative --sync 30 40
  sleep 0.5
  alive "$pid" "a double click on the title bar"
  [[ $(size_of "$(toplevel "$pid" "$title")") == "$size" ]] ||
    fail "'$title' is $(size_of "$(toplevel "$pid" "$title")") after the clicks, was $size"
}

start_weston x11
use_private_home
app=$(dirname "$(private_copy "$program")")
output="$X_SESSION_DIR/output"

# The closing dialog of the real program.
"$app/Flimmerbox" >"$output" 2>&1 &
pid=$!
kill_at_exit "$pid"
main=$(wait_for_toplevel "$pid" "$main_title") || fail "no main window"
main=($main)
click_at "$((main[2] - 17))" "$((main[1] + 14))"  # the close box of Qt's title bar
dialog=$(wait_for_toplevel "$pid" 'Vielen Dank*') || fail "no closing dialog after a click on the close box"
[[ $(size_of "$dialog") == "256x$((67 + bar))" ]] ||
  fail "the closing dialog is $(size_of "$dialog"): not its client area and its own title bar"
maximise_attempts "$pid" 'Vielen Dank*' "256x$((67 + bar))"

# Dragging the bar moves the dialog.
c=($(toplevel "$pid" 'Vielen Dank*'))
before=$(corners_of "${c[*]}")
xdotool mousemove --sync "$((c[0] + 60))" "$((c[1] + bar / 2))"
sleep 0.3
xdotool mousedown 1
sleep 0.3
for step in 10 20 30 40 50; do xdotool mousemove --sync "$((c[0] + 60 + step))" "$((c[1] + bar / 2 + step))"; done
xdotool mouseup 1
moved_by_50() { [[ $(corners_of "$(toplevel "$pid" 'Vielen Dank*')") == "$((c[0] + 50)) $((c[1] + 50)) $((c[2] + 50)) $((c[3] + 50))" ]]; }
eventually moved_by_50 ||
  fail "a drag of 50, 50 moved the dialog from $before to $(corners_of "$(toplevel "$pid" 'Vielen Dank*')")"

# Its close box ends the program as the close box of any title bar does.
until_ended close_box_of 'Vielen Dank*'
program_ended "the close box of the closing dialog did not end the program"
[[ -f "$app/Flimmerbox.ini" ]] || fail "no settings stored"
[[ ! -s $output ]] || fail "the program printed: $(cat "$output")"

# The button dialog, its size fixed with the frame: the same bar; Return gives 1.
result="$X_SESSION_DIR/result"
"$button_demo" "Nur lesen" 0 4 >"$result" 2>"$output" &
pid=$!
kill_at_exit "$pid"
form=$(wait_for_toplevel "$pid" 'Warnung') || fail "no button dialog"
maximise_attempts "$pid" 'Warnung' "$(size_of "$form")"
until_ended key Return
program_ended "Return did not end the button dialog"
[[ $(cat "$result") == 1 ]] || fail "the button dialog gave $(cat "$result"), expected 1"

# The notice of a missing file: the same bar; its close box ends it.
"$notice_demo" "$X_SESSION_DIR/Fehlt.txt" >"$output" 2>&1 &
pid=$!
kill_at_exit "$pid"
notice=$(wait_for_toplevel "$pid" 'Flimmerbox 1.1') || fail "no notice"
maximise_attempts "$pid" 'Flimmerbox 1.1' "$(size_of "$notice")"
until_ended close_box_of 'Flimmerbox 1.1'
program_ended "the close box did not end the notice"
# The plain message box, here the one that names the log before the main window opens:
# the same bar over Qt's box; Return answers it and the main window opens.
"$app/Flimmerbox" /L >"$output" 2>&1 &
pid=$!
kill_at_exit "$pid"
box=$(wait_for_toplevel "$pid" 'Flimmerbox*') || fail "no message box for the log"
maximise_attempts "$pid" 'Flimmerbox*' "$(size_of "$box")"
for _ in $(seq 10); do
  key Return
  sleep 0.5
  [[ -z $(toplevel "$pid" 'Flimmerbox*') ]] && break
done
wait_for_toplevel "$pid" "$main_title" >/dev/null || fail "no main window after the message"
kill -0 "$pid" || fail "the program ended after the message: $(cat "$output")"
echo "wayland fixed-size dialogs: passed"
