#!/usr/bin/env bash
# One instance of the whole Windows program under Wine, once it has been run from its
# folder (a settings file beside it). A second start ends with code 0, shows no window
# and no message, and brings the running one back: minimised first, it is restored and
# is the foreground window, as Windows reports (that the X server raises it is not
# checked: Wine does not do that reliably). A start with a parameter holding "=" is a
# second instance of its own. When the instance that holds the name shows no window,
# a second start says so in a message box and ends with code 0 once it is answered.
#   instance_test.sh WINESESSION PREFIX PROGRAM WINDOW-FACTS HOLD-MUTEX
set -euo pipefail
session=$1 prefix=$2 program=$3 facts=$4 holder=$5
source "$(dirname "$0")/driving.sh"
program_folder
printf '[ini]\r\nmodus=0\r\n' >"$ini"

state_is() { [[ "$(facts state "$title")" == "$1" ]]; }
windows_are() { [[ "$(facts count "$title")" == "$1" ]]; }
no_message() { [[ "$(facts count Flimmerbox)" == 0 ]]; }

start_program "$(program_exe)"
first=${pids[-1]}
main_window
first_wid=$wid
xdotool windowminimize --sync "$first_wid"
eventually state_is "iconic 1 foreground 0" || fail "the window did not go down: $(facts state "$title")"

start_program "$(program_exe)"
ended "${pids[-1]}" || fail "the second start did not end"
((status == 0)) || fail "the second start ended with code $status"
no_message || fail "the second start showed a message"
windows_are 1 || fail "$(facts count "$title") main windows after the second start"
eventually state_is "iconic 0 foreground 1" || fail "the first window was not brought back: $(facts state "$title")"
[[ "$(xwininfo -id "$first_wid" | awk '/Map State/ { print $NF }')" == IsViewable ]] || fail "the first window is not shown"

# "=" in a parameter: a second main window of a second instance, which ends as any.
start_program "$(program_exe)" Farbe=rot
other=${pids[-1]}
eventually windows_are 2 || fail "no second main window for a start with '='"
wid=$(xdotool search --onlyvisible --name "^$title\$" | grep -vx "$first_wid" | head -n 1)
[[ -n "$wid" ]] || fail "the second main window has no X window"
xdotool windowactivate --sync "$wid" >/dev/null
close_to_dialog
end_through_dialog "$other"
kill -0 "$first" 2>/dev/null || fail "the first instance ended with the second"
wid=$first_wid
xdotool windowactivate --sync "$wid" >/dev/null
close_to_dialog
end_through_dialog "$first"

# The name held by a process without windows: the refusal, captioned with the
# program's file name as Windows shows it before the title is set.
bash "$session" run "$prefix" "$holder" Flimmerbox >"$work/holder.txt" &
pids+=($!)
holder_pid=${pids[-1]}
eventually grep -q held "$work/holder.txt" || fail "the helper did not get the name"
start_program "$(program_exe)"
refused=${pids[-1]}
message=$(window_named Flimmerbox) || fail "no message for the refused start"
[[ "$(facts texts Flimmerbox)" == *"Programm kann nur einmal gestartet werden."* ]] ||
  fail "the message reads '$(facts texts Flimmerbox)'"
windows_are 0 || fail "a main window beside the message"
xdotool windowactivate --sync "$message" >/dev/null
xdotool key Return
ended "$refused" || fail "the refused start did not end after the message"
((status == 0)) || fail "the refused start ended with code $status"
windows_are 0 || fail "a main window after the message"
echo "passed"
