#!/usr/bin/env bash
# A settings file with Windows' read-only attribute, in the whole Windows program under
# Wine: closing the main window after a change warns that the file is write-protected
# and nothing was saved (its only button "Ok"), then the closing dialog follows and
# ends the program with code 0; the file keeps its bytes and its attribute.
#   readonly_test.sh WINESESSION PREFIX PROGRAM WINDOW-FACTS
set -euo pipefail
session=$1 prefix=$2 program=$3 facts=$4
source "$(dirname "$0")/driving.sh"
program_folder
printf '[Fenstermainform]\r\nVonOben=120\r\nLinks=140\r\nHoehe=343\r\nBreite=393\r\n\r\n[ini]\r\nmodus=3\r\n' >"$ini"
cp "$ini" "$work/before.ini"
windows_ini="Z:${ini//\//\\}"
read_only() { [[ "$(wine_run attrib "$windows_ini")" =~ ^A?\ +R\ .*Flimmerbox\.ini$ ]]; }
wine_run attrib +r "$windows_ini" >/dev/null
read_only || fail "attrib +r did not make the file read-only: $(wine_run attrib "$windows_ini")"

start_program "$(program_exe)"
pid=${pids[-1]}
main_window
xdotool key space g
click_close_box "$wid"
warning=$(window_named Warnung) || fail "no warning"
texts=$(facts texts Warnung)
expected="Die Datei $windows_ini ist schreibgeschützt. Nicht gespeichert."
[[ "$texts" == "$expected"$'\n&Ok' ]] || fail "the warning reads '$texts', not '$expected' with '&Ok'"
[[ "$(facts count "$dialog_title")" == 0 ]] || fail "the closing dialog came before the warning was answered"
xdotool windowactivate --sync "$warning" >/dev/null
xdotool key Return
dialog=$(window_named "$dialog_title") || fail "no closing dialog after the warning"
[[ "$(facts count Warnung)" == 0 ]] || fail "the warning stayed"
xdotool windowactivate --sync "$dialog" >/dev/null
end_through_dialog "$pid"
cmp -s "$ini" "$work/before.ini" || fail "the read-only file was changed: $(od -c "$ini")"
read_only || fail "the file lost its read-only attribute"
echo "passed"
