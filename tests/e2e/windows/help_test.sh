#!/usr/bin/env bash
# The answers of the whole Windows program to --help and --version under Wine, as a
# Windows user gets them. Into a pipe or a file: the ANSI code page (Windows-1252
# here) with CR LF. On a console: the console's own characters (Wine's console on a
# terminal shows them in the terminal's UTF-8). Started without either, as from a
# shortcut: a message box with the answer. The program opens no window of its own.
#   help_test.sh WINESESSION PREFIX PROGRAM WINDOW-FACTS
set -euo pipefail
session=$1 prefix=$2 program=$3 facts=$4
source "$(dirname "$0")/driving.sh"
program_folder
exe=$(program_exe)
run_program() { bash "$session" gui "$prefix" LANG=C.UTF-8 "$exe" "$@"; }

# A pipe.
status=0
run_program --version | od -An -c | tr -s ' ' >"$work/version.txt" || status=$?
((status == 0)) || fail "--version into a pipe ended with code $status"
[[ "$(cat "$work/version.txt")" == " F l i m m e r b o x 1 . 1 \r \n" ]] || fail "--version wrote '$(cat "$work/version.txt")'"

# A file.
run_program --help >"$work/help.txt" || fail "--help into a file ended with code $?"
[[ "$(head -n 1 "$work/help.txt")" == $'Aufruf: Flimmerbox.exe [/L] [Parameter ...]\r' ]] ||
  fail "the usage begins '$(head -n 1 "$work/help.txt")'"
if grep -qv $'\r$' "$work/help.txt"; then fail "a line of the usage does not end in CR LF"; fi
grep -q $'Zeigt 500 zuf\xE4llig verteilte' "$work/help.txt" || fail "no 'zufällig' in Windows-1252: $(od -c "$work/help.txt" | head)"
if grep -q $'\xC3' "$work/help.txt"; then fail "UTF-8 in the usage written to a file"; fi
# The settings' folders are those the start-up tries on Windows, in its order, the
# sentence read across its line ends.
iconv -f CP1252 -t UTF-8 "$work/help.txt" | tr -d '\r' | tr '\n' ' ' >"$work/help-line.txt"
folders='Die Einstellungen stehen in Flimmerbox.ini im Speicherordner, dem ersten beschreibbaren von:'
folders+=' Programmordner, Windows-Ordner, Dokumente-Ordner, Programme-Ordner, C:\, D:\. '
[[ "$(cat "$work/help-line.txt")" == *"$folders" ]] ||
  fail "the usage does not end naming the Windows folders: $(cat "$work/help-line.txt")"

# A console: a terminal of its own, which Wine gives the program as its console.
script -qec "bash $(printf '%q' "$session") gui $(printf '%q' "$prefix") LANG=C.UTF-8 $(printf '%q' "$exe") --help" \
  /dev/null >"$work/console.txt" </dev/null || fail "--help on a console ended with code $?"
grep -q "Zeigt 500 zufällig verteilte" "$work/console.txt" || fail "the console shows: $(od -c "$work/console.txt" | head)"

# No output at all: cmd's "start" gives a program with windows none.
windows_exe="Z:${exe//\//\\}"
bash "$session" gui "$prefix" LANG=C.UTF-8 cmd /c start "" /wait "$windows_exe" --version </dev/null >/dev/null 2>&1 &
pids+=($!)
started=${pids[-1]}
box=$(window_named Flimmerbox) || fail "no message box for --version without any output"
[[ "$(facts texts Flimmerbox)" == *"Flimmerbox 1.1"* ]] || fail "the box reads '$(facts texts Flimmerbox)'"
xdotool windowactivate --sync "$box" >/dev/null
xdotool key Return
ended "$started" || fail "the program did not end after the box"
((status == 0)) || fail "--version in a box ended with code $status"
[[ "$(facts count "$title")" == 0 ]] || fail "a main window was opened"
echo "passed"
