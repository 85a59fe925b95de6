#!/usr/bin/env bash
# The Windows program under Wine answers each key and a click as the user sees it: the
# squares and lines switched, the drift's white point, the frame-rate line, the five
# colourings in turn, the projections in turn through space and clicks; upper-case
# letters and letters held with Ctrl or Alt change nothing. Closing then leaves the
# settings it ended with. A second start from a hand-edited file with a mode beyond the
# eight projections draws the points unprojected, standing still, and counts the mode
# on from there.
#   keys_test.sh WINESESSION PREFIX PROGRAM
set -euo pipefail
session=$1 prefix=$2 program=$3
source "$(dirname "$0")/driving.sh"
program_folder

# Which rows (or columns) of a screenshot have anything lit, as one byte each.
strip() {
  local size
  size=$(identify -format "%w %h" "$(picture "$1")")
  if [[ $2 == rows ]]; then size="1x${size#* }!"; else size="${size% *}x1!"; fi
  lit_mask "$1" -scale "$size" -threshold 0 -depth 8 gray:-
}
same_strip() { cmp -s <(strip "$1" "$3") <(strip "$2" "$3"); }
two_shots() { shot turn1 && sleep 0.2 && shot turn2; }
# Turning about the vertical axis keeps every point in its row while the columns change
# (the first and the sixth projection); the second keeps the columns. The others move
# both.
turning_about() { two_shots && same_strip turn1 turn2 "$1" && ! same_strip turn1 turn2 "$2"; }
moving_both() { two_shots && ! same_strip turn1 turn2 rows && ! same_strip turn1 turn2 columns; }
# The middle of the picture, where a click selects the next projection.
click_picture() {
  local x y
  read -r x y <<<"$(xwininfo -id "$wid" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
  xdotool mousemove "$((x + 192))" "$((y + 158))" click 1
}

start_program "$(program_exe)"
main_window

# A first start: coloured squares in the first projection.
eventually colours || fail "no coloured squares on black"
eventually turning_about rows columns || fail "the first projection does not keep the rows"

# "F" is not "f": only the lower-case letter shows the frame-rate line, and the next
# "f" takes it away. "M" before them started no drift: no point is pure white, as
# only the drifting point becomes.
press M F f
eventually statistics || fail "no frame-rate line after F f"
press f
eventually no_statistics || fail "the frame-rate line stayed after a second f"
for n in 1 2 3; do
  shot still$n
  has_white still$n && fail "a white point without the drift (M)"
  sleep 0.1
done
press m
eventually white_point || fail "no white point after m"
press m

# Space, a click and Shift with space (which types a space all the same) step through
# the projections: 1 keeps the columns, 2 moves both, 5 keeps the rows again, 6 moves
# both, and 0 after 7 keeps the rows.
press space
eventually turning_about columns rows || fail "space did not select the second projection"
click_picture
eventually moving_both || fail "a click did not select the third projection"
activate "$wid"
press space space space
eventually turning_about rows columns || fail "three spaces did not select the sixth projection"
press space
eventually moving_both || fail "space did not select the seventh projection"
press space
click_picture
eventually turning_about rows columns || fail "space and a click did not come back to the first projection"
activate "$wid"
press shift+space
eventually turning_about columns rows || fail "Shift with space did not select the second projection"

# Squares and lines, each with an upper-case letter and a Ctrl or Alt letter first that
# must change nothing: without squares the picture is black, with lines alone it shows
# thin lines.
press P ctrl+p p
eventually black || fail "the squares stayed after P, Ctrl+p and p"
press L alt+l l
eventually lines || fail "no lines alone after L, Alt+l and l: $(lit_share lines) lit"

# The colourings in turn: 1 greys, 2 reds, 4 greys, then back to 0 in colour, and
# three more to 3, reds.
press G ctrl+g g
eventually greys || fail "G, Ctrl+g and g did not give the greys"
press g
eventually reds || fail "g did not give the reds"
press g g
eventually greys || fail "two more g did not give the greys"
press g
eventually colours || fail "the fifth g did not come back to colour"
press g g g
eventually reds || fail "three more g did not give the reds"

click_close_box "$wid"
dialog=$(window_named "$dialog_title") || fail "no closing dialog"
activate "$dialog"
press Return
ended_well "$pid"
# The designed place of a first start, the second projection, lines on, squares off,
# colouring 3.
placement='[Fenstermainform]\r\nVonOben=107\r\nLinks=192\r\nHoehe=343\r\nBreite=393\r\n\r\n'
same_bytes "$ini" "${placement}[ini]\r\nmodus=1\r\nlinien=1\r\npunkte=0\r\ngrau=3\r\n"

# A mode of 12, edited by hand: every point drawn at its own X and Y from the top left,
# whatever the angle, so the picture stands still; space counts it on to 13. The lines
# alone, seen before closing, show that the keys have been handled: the close box's
# request comes from the window manager and may overtake keys typed just before it.
printf "${placement}[ini]\r\nmodus=12\r\nlinien=0\r\npunkte=1\r\ngrau=0\r\n" >"$ini"
start_program "$(program_exe)"
wid=$(window_named "$title") || fail "no main window on the second start"
activate "$wid"
standing() { two_shots && [[ $(lit_share turn1) != 0 ]] && ! differ turn1 turn2; }
eventually standing || fail "the unprojected points move"
press space p l
eventually lines || fail "no lines alone after space, p and l on the second start"
click_close_box "$wid"
dialog=$(window_named "$dialog_title") || fail "no closing dialog on the second start"
activate "$dialog"
press Return
ended_well "$pid" "second start"
same_bytes "$ini" "${placement}[ini]\r\nmodus=13\r\nlinien=1\r\npunkte=0\r\ngrau=0\r\n"
echo "passed"
