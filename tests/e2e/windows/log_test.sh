#!/usr/bin/env bash
# The diagnostic log of the whole Windows program under Wine. Started with "/l" among
# other parameters from a folder named BÜRO, by a user named Jürgen on a computer named
# KÜCHE (the name Windows keeps in its registry, put back after), the program first
# says in a message box where the log goes (the folder in small letters, ü included),
# then writes the log there in the ANSI code page (Windows-1252 here), line by line in
# its formats, with the facts Windows gives. A start with "/L" replaces the log.
#   log_test.sh WINESESSION PREFIX PROGRAM WINDOW-FACTS
set -euo pipefail
session=$1 prefix=$2 program=$3 facts=$4
source "$(dirname "$0")/driving.sh"
program_folder
folder=$work/BÜRO
mkdir "$folder"
mv "$work/program/Flimmerbox.exe" "$folder/"
log=$folder/Flimmerbox.log

# The folder as Windows names it: Wine's drive Z: is the Unix root.
windows_folder="Z:${folder//\//\\}\\"
ascii_lower() { tr A-Z a-z <<<"$1"; }

# log_of_run PARAMETERS...: starts the program with them, answers the notice and
# leaves the log in log.txt as UTF-8, without line ends; the lines must end in CR LF.
log_of_run() {
  start_program USER=Jürgen "$folder/Flimmerbox.exe" "$@"
  local pid=${pids[-1]}
  message=$(window_named Flimmerbox) || fail "no notice of the log"
  notice=$(facts texts Flimmerbox)
  xdotool windowactivate --sync "$message" >/dev/null
  xdotool key Return
  main_window
  close_to_dialog
  end_through_dialog "$pid"
  [[ -f "$log" ]] || fail "no log file in $folder"
  if grep -qv $'\r$' "$log"; then fail "a line of the log does not end in CR LF"; fi
  iconv -f CP1252 -t UTF-8 "$log" | tr -d '\r' >"$work/log.txt" || fail "the log is no Windows-1252 text"
}
line() { sed -n "$1p" "$work/log.txt"; }
# expect N REGEX: line N matches the whole expression.
expect() { [[ "$(line "$1")" =~ ^$2$ ]] || fail "line $1 is '$(line "$1")', expected /$2/"; }
grouped='[0-9]{1,3}(,[0-9]{3})*'  # a number grouped by thousands, as Windows writes it here

name_key='HKLM\System\CurrentControlSet\Control\ComputerName\ActiveComputerName'
computer=$(wine_run reg query "$name_key" /v ComputerName | sed -n 's/^ *ComputerName *REG_SZ *//p')
[[ $computer =~ ^[A-Za-z0-9-]+$ ]] || fail "the prefix's computer name is '$computer'"
wine_run reg add "$name_key" /v ComputerName /d KÜCHE /f >/dev/null
cleanups+=("wine_run reg add '$name_key' /v ComputerName /d '$computer' /f >/dev/null")

today=$(date +%-d.%m.%Y)
log_of_run Farbe /l "ein Wort"
expected_notice="Logbuch wird gespeichert in: $(ascii_lower "Z:${folder%/*}" | tr / '\\')\\büro\\Flimmerbox.log"
[[ "$notice" == *"$expected_notice"* ]] || fail "the notice reads '$notice', not '$expected_notice'"

(($(wc -l <"$work/log.txt") == 14)) || fail "the log has $(wc -l <"$work/log.txt") lines: $(cat "$work/log.txt")"
expect 1 "$today  ([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]"
[[ "$(line 2)" == "Programm:   ${windows_folder}Flimmerbox.exe" ]] || fail "line 2 is '$(line 2)'"
[[ "$(line 3)" == "Parameter:  Farbe  ein Wort" ]] || fail "line 3 is '$(line 3)'"
[[ "$(line 4)" == "Prog.Titel: Flimmerbox" ]] || fail "line 4 is '$(line 4)'"
[[ "$(line 5)" == "Savepfad:  $windows_folder" ]] || fail "line 5 is '$(line 5)'"
[[ "$(line 6)" == "Computername: KÜCHE" ]] || fail "line 6 is '$(line 6)'"
[[ "$(line 7)" == "Benutzer: Jürgen" ]] || fail "line 7 is '$(line 7)'"
expect 8 "Speed: $grouped Mhz"
# Wine reports the machine's memory: MemTotal in KiB, here in units of 10^6 bytes.
total=$(awk '/^MemTotal:/ { printf "%d", $2 * 1024 / 1000000 }' /proc/meminfo)
expect 9 "[0-9]{1,3}% in use/$grouped MByte"
[[ "$(line 9 | sed 's/.*use\///; s/ MByte//; s/,//g')" == "$total" ]] || fail "line 9 is '$(line 9)', $total MB here"
# Wine takes itself for Windows 7 (NT 6.1) unless told otherwise.
[[ "$(line 10)" == "OS: Win 6.1" ]] || fail "line 10 is '$(line 10)'"
# The session's screen, 1280 x 800, which Windows reports with 32 bits a pixel.
expect 11 "Screen: 1,280 x 800 32bit(  [0-9]+ Hz)?"
expect 12 "Disk Z:$grouped MB Type Z:3 Z:3"
free=$(df -B1 --output=avail "$folder" | tail -n 1)
shown=$(line 12 | sed 's/^Disk Z://; s/ MB.*//; s/,//g')
((shown * 1000000 <= free + 100000000 && shown * 1000000 >= free - 100000000)) ||
  fail "line 12 shows $shown MB free, the file system has $free bytes"
[[ "$(line 13)" == "-Uti" && "$(line 14)" == "-Utili" ]] || fail "the last lines are '$(line 13)' and '$(line 14)'"

# In capitals, alone: the log is made anew, its parameters now empty.
log_of_run /L
(($(wc -l <"$work/log.txt") == 14)) || fail "the second log has $(wc -l <"$work/log.txt") lines"
[[ "$(line 3)" == "Parameter:  " ]] || fail "line 3 of the second log is '$(line 3)'"
echo "passed"
