#!/usr/bin/env bash
# The Win32 widgetset under Wine on the Wine session's own display (Xvfb with openbox):
# the demo program's paint box, graphic control, buttons, keys, timers, modal dialogs,
# message box and close box, driven through the X server as a user would, its pixels
# read back from screenshots and its own account of what happened read from its log.
#   widgetset_test.sh WINESESSION PREFIX DEMO
set -euo pipefail
session=$1 prefix=$2 demo=$3
resources=$(cd "$(dirname "$0")/../../../resources" && pwd)
# xdotool reads the typed text as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
export DISPLAY
DISPLAY=$(bash "$session" display "$prefix")
work=$(mktemp -d)
cd "$work"
log=$work/demo.log
demo_pid=""

# The demo is ended by its process id where the test stops early.
end_demo() {
  [[ -n "$demo_pid" ]] || return 0
  kill "$demo_pid" 2>/dev/null || true
  wait "$demo_pid" 2>/dev/null || true
  demo_pid=""
}
trap 'end_demo; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# window_named NAME [TENTHS]: prints the id of the visible window of exactly that name,
# waiting ten seconds at most, or as many tenths as given.
window_named() {
  local wid
  for _ in $(seq "${2:-100}"); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$wid" ]] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

window_gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# count_lines LINE: how often the log holds exactly that line.
count_lines() { grep -c -x -F -- "$1" "$log" 2>/dev/null || true; }

# wait_for_lines LINE COUNT: until the log holds that line COUNT times (ten seconds).
wait_for_lines() {
  for _ in $(seq 100); do
    (($(count_lines "$1") >= $2)) && return 0
    sleep 0.1
  done
  fail "the demo did not log '$1' $2 times; its log:
$(cat "$log")"
}

ticks_lines() { grep -c '^ticks ' "$log" || true; }

# The value of the last "ticks N painted P" line, after COUNT such lines were there.
ticks_after() {
  for _ in $(seq 50); do
    (($(ticks_lines) > $1)) && break
    sleep 0.1
  done
  (($(ticks_lines) > $1)) || fail "no second of ticks logged"
  grep '^ticks ' "$log" | tail -n 1
}

# pixel X Y: the colour at client coordinates of the main window, as RRGGBB.
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -format "%[hex:p{$((client_x + $1)),$((client_y + $2))}]" info: | cut -c1-6 | tr A-F a-f
}

expect_pixel() {
  local seen=""
  for _ in $(seq 20); do
    seen=$(pixel "$1" "$2")
    [[ $seen == "$3" ]] && return 0
    sleep 0.1
  done
  fail "pixel $1,$2 of the client area is $seen, not $3 ($4)"
}

click_client() {
  xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1
}

# demo_ended: waits ten seconds at most for the demo to end; sets status to its exit
# code.
demo_ended() {
  status=0
  for _ in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$demo_pid" 2>/dev/null && fail "the demo did not end"
  wait "$demo_pid" || status=$?
  demo_pid=""
}

# open_dialog KEY NAME: opens a modal dialog from the main window; prints its id.
open_dialog() {
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  xdotool key "$1"
  dialog=$(window_named "$2") || fail "no dialog '$2' after key $1"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
}

bash "$session" gui "$prefix" LANG=C.UTF-8 "$demo" demo.log &
demo_pid=$!
# The first program with windows in a new prefix can take ten seconds to start.
wid=$(window_named "Widgetset demo" 300) || fail "the demo's window did not show"
read -r client_x client_y <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
xdotool windowactivate --sync "$wid"
size=$(xwininfo -id "$wid" | awk '/Width:|Height:/ { printf "%s ", $NF }')
[[ $size == "320 200 " ]] || fail "the main window's client area is $size, not as designed"

# The paint box at (10, 10) shows its whole picture; the graphic control at (140, 80)
# its rectangle.
expect_pixel 15 15 20a040 "the box painted whole in green"
expect_pixel 129 89 20a040 "the box's last pixel"
expect_pixel 131 15 "$(pixel 300 150)" "the form's background right of the box"
expect_pixel 200 85 0080c0 "the graphic control's rectangle"

# The dialog button's picture whole, left of the caption and centred in height (18
# pixels in a face of 26), its transparent colour (the bottom-left pixel) shown as the
# face, which is the form's colour.
glyph=$resources/GLYPH_CHECK.bmp
face=$(pixel 300 150)
convert "$glyph" -fill "#$face" -opaque "#$(convert "$glyph" -format '%[hex:p{0,17}]' info:)" "$work/glyph.png"
convert "$work/shot.png" -crop "100x26+$((client_x + 140))+$((client_y + 10))" +repage "$work/button.png"
match=$(compare -metric AE -subimage-search "$work/button.png" "$work/glyph.png" null: 2>&1 || true)
# "0 @ X,Y": no pixel differs where the picture matches best.
read -r differing _ at <<<"$match"
[[ $differing == 0 ]] || fail "the button's picture is not shown as it is: $match"
((${at%,*} < 30 && ${at#*,} == 4)) || fail "the button's picture is at $at of the button"

# The information icon and the label show (many pixels unlike the face in each).
differing_from_face() {
  convert "$work/shot.png" -crop "$3x$4+$((client_x + $1))+$((client_y + $2))" +repage \
    -fill white +opaque "#$face" -fill black -opaque "#$face" -format '%[fx:round(mean*w*h)]' info:
}
icon_pixels=$(differing_from_face 10 130 32 32)
((icon_pixels > 200)) || fail "the information icon shows $icon_pixels pixels"
label_pixels=$(differing_from_face 10 100 100 13)
((label_pixels > 50)) || fail "the label shows $label_pixels pixels"

# About 100 frames a second from the 10 ms timer; Wine's timers are loose.
ticks=$(ticks_after 1)
frames=$(awk '{ print $2 }' <<<"$ticks")
((frames >= 50 && frames <= 150)) || fail "$frames frames in a second from the 10 ms timer"

# Characters as typed, case kept, in Windows-1252 (ö is 246); none while Ctrl is held.
xdotool type "aB"
xdotool key ctrl+a
xdotool type "öc"
wait_for_lines "key 99" 1
[[ $(grep '^key ' "$log" | tr '\n' ' ') == "key 97 key 66 key 246 key 99 " ]] ||
  fail "keys logged: $(grep '^key ' "$log" | tr '\n' ' ')"

# Red painted whole; then the changed rectangle only: blue inside it, and the yellow
# drawn outside it not shown.
xdotool type "r"
wait_for_lines "painted 1" 1
expect_pixel 15 15 ff0000 "the box painted whole in red"
xdotool type "m"
wait_for_lines "painted 1" 2
expect_pixel 65 45 0000ff "the changed rectangle (the box is at 10, 10)"
expect_pixel 105 75 ff0000 "outside the changed rectangle"

# A call asked for runs from the message loop, after what asked for it.
xdotool type "l"
wait_for_lines "called soon" 1
[[ $(grep -x -e "asked to call soon" -e "called soon" "$log" | tr '\n' ' ') == "asked to call soon called soon " ]] ||
  fail "the call did not come after the request"

# The hand cursor over the dialog button and the graphic control, not over the other
# button.
cursor_over() {
  xdotool mousemove "$((client_x + $1))" "$((client_y + $2))"
  sleep 0.2
  xdotool type "h"
}
cursor_over 190 23
wait_for_lines "cursor hand" 1
cursor_over 190 57
wait_for_lines "cursor other" 1
cursor_over 200 100
wait_for_lines "cursor hand" 2

# Clicks: the paint box, the graphic control, the button.
click_client 60 60
wait_for_lines "box click" 1
click_client 200 100
wait_for_lines "control click" 1
click_client 190 57
wait_for_lines "button count" 1

# The escape dialog through its button: Return presses the default button (result 1),
# Escape and the close box cancel (2).
click_client 190 23
dialog=$(window_named "Demo dialog") || fail "no dialog from the button"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
# The dialog: its designed client size, fixed (openbox offers neither resizing nor
# maximising, as it does for the main window), centred on the screen (1280 x 800,
# no panels) give or take its title bar.
read -r left top width height <<<"$(xwininfo -id "$dialog" | awk '/Absolute upper-left|Width:|Height:/ { printf "%s ", $NF }')"
[[ "$width $height" == "220 90" ]] || fail "the dialog's client area is $width x $height"
actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
[[ $actions != *MAXIMIZE* && $actions != *RESIZE* ]] || fail "the fixed dialog may be resized: $actions"
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
[[ $actions == *MAXIMIZE_HORZ* && $actions == *RESIZE* ]] || fail "the main window may not be resized: $actions"
centre_x=$((left + width / 2)) centre_y=$((top + height / 2))
((centre_x >= 639 && centre_x <= 641 && centre_y >= 400 && centre_y <= 430)) ||
  fail "the dialog's client area is centred at $centre_x, $centre_y"
xdotool key Return
wait_for_lines "modal EscapeDialog 1" 1
open_dialog d "Demo dialog"
xdotool key Escape
wait_for_lines "modal EscapeDialog 2" 1
wait_for_lines "dialog key 27" 1
open_dialog d "Demo dialog"
# The main window's timer goes on behind the modal loop.
seconds=$(ticks_lines)
ticks=$(ticks_after $((seconds + 1)))
frames=$(awk '{ print $2 }' <<<"$ticks")
((frames >= 50 && frames <= 150)) || fail "$frames frames in a second behind the modal dialog"
wmctrl -i -c "$dialog"
wait_for_lines "modal EscapeDialog 2" 2

# The dialog where Return presses the focused button: OK first, Nein after Tab; Escape
# does not close it.
open_dialog f "Focus dialog"
xdotool key Return
wait_for_lines "modal FocusDialog 1" 1
open_dialog f "Focus dialog"
xdotool key Escape
wait_for_lines "dialog key 27" 2
sleep 0.3
window_gone "Focus dialog" && fail "Escape closed the dialog that does not allow it"
xdotool key Tab
xdotool key Return
wait_for_lines "modal FocusDialog 7" 1

# Placed with its title bar far out of reach, the main window comes back onto the
# screen (1280 x 800, no panels) the least way: at the left edge, its height kept;
# centred, on the screen's middle. The client area follows, inside the frame.
client_at() { [[ $(xwininfo -id "$wid" | awk '/Absolute upper-left/ { printf "%s ", $NF }') == "$1 $2 " ]]; }
xdotool windowactivate --sync "$wid"
xdotool key w
wait_for_lines "fitted 0 100 328 227" 1
for _ in $(seq 30); do client_at 4 123 && break; sleep 0.1; done
client_at 4 123 || fail "the client area is not at 4, 123 after the placement within reach"
xdotool key k
wait_for_lines "fitted 476 286 328 227" 1
for _ in $(seq 30); do client_at 480 309 && break; sleep 0.1; done
client_at 480 309 || fail "the client area is not at 480, 309 once centred"
read -r client_x client_y <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"

# The plain message box carries the application's title.
open_dialog p "Demo"
xdotool key Return
wait_for_lines "message done" 1

# Nothing drawn while minimised; brought to the front (asked for before), the window
# comes back and draws again.
xdotool windowactivate --sync "$wid"
xdotool type "n"
wait_for_lines "key 110" 1
xdotool windowminimize --sync "$wid"
for _ in $(seq 30); do
  grep -q '^ticks .* painted 0$' "$log" && break
  sleep 0.1
done
grep -q '^ticks .* painted 0$' "$log" || fail "the box drew while minimised"
wait_for_lines "brought to front" 1
ticks=$(ticks_after "$(ticks_lines)")
[[ $ticks == *"painted 1" ]] || fail "the window brought to the front did not draw: $ticks"

# The close box ends the program with code 0.
wmctrl -i -c "$wid"
wait_for_lines "closed" 1
demo_ended
[[ $status == 0 ]] || fail "the demo ended with code $status"
wait_for_lines "exit 0" 1

# Ending the program from inside a modal dialog ends the dialog's loop too, then the
# program's, with the code given.
rm -f "$log"
bash "$session" gui "$prefix" LANG=C.UTF-8 "$demo" demo.log &
demo_pid=$!
wid=$(window_named "Widgetset demo" 300) || fail "the demo's window did not show again"
open_dialog d "Demo dialog"
xdotool type "x"
wait_for_lines "modal EscapeDialog 2" 1
demo_ended
[[ $status == 5 ]] || fail "the demo ended with code $status, not 5"
wait_for_lines "exit 5" 1
echo "widgetset test passed"
