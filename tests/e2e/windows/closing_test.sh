#!/usr/bin/env bash
# Closing the Windows program under Wine, four runs in one folder, each starting with
# the settings the one before left: the close box or Alt+F4 on the main window store the
# settings before the closing dialog comes, with the main window still on the screen;
# Escape leaves the dialog open, and Alt+E, Return, Alt+F4 and the dialog's close box
# each end the program with code 0. Each start shows the stored lines, squares and
# colouring.
#   closing_test.sh WINESESSION PREFIX PROGRAM
set -euo pipefail
session=$1 prefix=$2 program=$3
source "$(dirname "$0")/driving.sh"
program_folder
placement='[Fenstermainform]\r\nVonOben=107\r\nLinks=192\r\nHoehe=343\r\nBreite=393\r\n\r\n'
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
moving() { shot moving1 && sleep 0.1 && shot moving2 && differ moving1 moving2; }
drawn_dialog() { shot dialog1 "$dialog" && sleep 0.1 && shot dialog2 "$dialog" && ! differ dialog1 dialog2; }
dialog_changed() { viewable "$dialog" && shot dialog2 "$dialog" && differ dialog1 dialog2; }

start() {
  start_program "$(program_exe)"
  wid=$(window_named "$title") || fail "no main window ($1)"
  activate "$wid"
}
# The dialog comes after the settings have been stored, the main window behind it.
dialog_after_storing() {
  dialog=$(window_named "$dialog_title") || fail "no closing dialog ($1)"
  same_bytes "$ini" "$2"
  viewable "$wid" || fail "the main window left the screen behind the dialog ($1)"
  activate "$dialog"
}
ends_with_zero() { ended_well "$pid" "$1"; }

# The close box's request comes from the window manager and may overtake keys typed
# just before it: a key's effect is seen on the picture before the window is closed.

# A first start, the squares switched off and the lines on, closed through the close
# box; the picture behind the dialog goes on moving. Escape leaves the dialog as it is:
# once the dialog is drawn, a Tab after Escape moves the focus from "Ende" to the
# online button, so when the dialog shows that, Escape has been handled. Alt+E ends it
# from there.
start "first start"
eventually colours || fail "no squares on the first start"
press p l
eventually lines || fail "no lines alone after p and l"
first="${placement}[ini]\r\nmodus=0\r\nlinien=1\r\npunkte=0\r\ngrau=0\r\n"
click_close_box "$wid"
dialog_after_storing "close box" "$first"
eventually moving || fail "the picture behind the dialog stands still"
eventually drawn_dialog || fail "the dialog keeps changing"
press Escape Tab
eventually dialog_changed || fail "Escape closed the dialog, or Tab did not move the focus in it"
press alt+e
ends_with_zero "Alt+E"
same_bytes "$ini" "$first"

# Lines on and squares off as stored: without the lines the picture is black. Seven
# spaces, the squares back and the next colouring, then Alt+F4 on the main window, whose
# keys come in turn; Return in the dialog.
start "second start"
press l
eventually black || fail "not black after l on the second start"
press space space space space space space space p g alt+F4
second="${placement}[ini]\r\nmodus=7\r\nlinien=0\r\npunkte=1\r\ngrau=1\r\n"
dialog_after_storing "Alt+F4" "$second"
press Return
ends_with_zero "Return"
same_bytes "$ini" "$second"

# The stored colouring shows greys from the start; the next one reds. Alt+F4 closes
# the dialog.
start "third start"
eventually greys || fail "no greys on the third start"
press g
eventually reds || fail "no reds after g on the third start"
third="${placement}[ini]\r\nmodus=7\r\nlinien=0\r\npunkte=1\r\ngrau=2\r\n"
click_close_box "$wid"
dialog_after_storing "close box, third start" "$third"
xdotool key alt+F4
ends_with_zero "Alt+F4 on the dialog"
same_bytes "$ini" "$third"

# Reds as stored; without the squares nothing is left. The dialog's own close box ends
# it.
start "fourth start"
eventually reds || fail "no reds on the fourth start"
press p
eventually black || fail "not black after p on the fourth start"
fourth="${placement}[ini]\r\nmodus=7\r\nlinien=0\r\npunkte=0\r\ngrau=2\r\n"
click_close_box "$wid"
dialog_after_storing "close box, fourth start" "$fourth"
click_close_box "$dialog"
ends_with_zero "the dialog's close box"
same_bytes "$ini" "$fourth"
echo "passed"
