#!/usr/bin/env bash
# The closing dialog's online button in the whole Windows program under Wine. With
# "online", the browser Wine starts is a stub that writes down the address it was
# given: the product page arrives exactly, each click again, and the dialog and the
# program stay until "Ende". With "notice", the program the system has for web
# addresses is gone: the program's notice says the file was not found (its pixels are
# those of the notice for "Datei nicht gefunden" that NoticeOf.exe shows), Return closes
# it, and the dialog still ends the program.
#   online_test.sh WINESESSION PREFIX PROGRAM WINDOW-FACTS PRODUCT-PAGE online|notice [NOTICE-OF]
set -euo pipefail
session=$1 prefix=$2 program=$3 facts=$4 page=$5 how=$6 notice_of=${7:-}
source "$(dirname "$0")/driving.sh"
program_folder

# The address the stub was given, and how many times.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/addresses.txt"\n' "$work" >"$work/browser.sh"
chmod +x "$work/browser.sh"
browser_key='HKCU\Software\Wine\WineBrowser'
wine_run reg add "$browser_key" /v Browsers /d "$work/browser.sh" /f >/dev/null
cleanups+=("wine_run reg delete '$browser_key' /v Browsers /f >/dev/null")
addresses() { [[ -s "$work/addresses.txt" ]] && wc -l <"$work/addresses.txt"; }
opened() { [[ "$(addresses)" == "$1" ]]; }

# Web addresses go to the program the classes' "https" command names.
if [[ $how == notice ]]; then
  command_key='HKCR\https\shell\open\command'
  old=$(wine_run reg query "$command_key" /ve | sed -n 's/^ *(Default) *REG_SZ *//p')
  [[ -n "$old" ]] || fail "no command for https in the prefix"
  wine_run reg add "$command_key" /ve /d '"C:\Fehlt\Browser.exe" "%1"' /f >/dev/null
  cleanups+=("wine_run reg add '$command_key' /ve /d '${old//\'/\'\\\'\'}' /f >/dev/null")
fi

start_program "$(program_exe)"
program_pid=${pids[-1]}
main_window
close_to_dialog
# The online button at 8, 31, 113 x 30.
click_at "$dialog" 64 46

if [[ $how == online ]]; then
  eventually opened 1 || fail "the browser was not started for the page"
  [[ "$(cat "$work/addresses.txt")" == "$page" ]] || fail "the browser was given '$(cat "$work/addresses.txt")'"
  [[ "$(facts count "$dialog_title")" == 1 ]] || fail "the closing dialog went with the click"
  # Two clicks in quick succession, as a double click, open it twice more.
  click_at "$dialog" 64 46 --repeat 2 --delay 150
  eventually opened 3 || fail "a quick second click was lost: $(addresses) addresses"
  [[ "$(sort -u "$work/addresses.txt")" == "$page" ]] || fail "the browser was given $(cat "$work/addresses.txt")"
  [[ "$(facts count "$dialog_title")" == 1 ]] || fail "the closing dialog went with the clicks"
else
  notice=$(window_named "Flimmerbox 1.1") || fail "no notice"
  pixels_of() { convert "$(picture notice)" -fill black +opaque "$1" -fill white -opaque "$1" -format "%[fx:mean*w*h]" info:; }
  # The OK button's check mark, bright green with a dark blue edge, and black text.
  notice_shown() {
    shot notice "$notice" &&
      awk -v g="$(pixels_of "rgb(0,255,0)")" -v b="$(pixels_of "rgb(0,0,128)")" -v t="$(pixels_of "rgb(0,0,0)")" \
        'BEGIN { exit !(g >= 10 && b >= 5 && t >= 50) }'
  }
  eventually notice_shown || fail "the notice shows no check mark or no text"
  # Its message is drawn by the program itself, which Windows cannot read back; its
  # one part with a text of its own is the OK button.
  [[ "$(facts texts "Flimmerbox 1.1")" == "&Ok" ]] || fail "the notice holds '$(facts texts "Flimmerbox 1.1")'"
  [[ -z "$(addresses)" ]] || fail "a browser was started all the same"
  xdotool windowactivate --sync "$notice" >/dev/null
  xdotool key Return
  gone() { [[ "$(facts count "Flimmerbox 1.1")" == 0 ]]; }
  eventually gone || fail "Return did not close the notice"
  [[ "$(facts count "$dialog_title")" == 1 ]] || fail "the closing dialog went with the notice"
  # The words: the same notice, drawn by the same code and fonts for the text the
  # system's "file not found" gets, shows the same pixels, and another text does not.
  reference_of() {
    start_program "$notice_of" "Flimmerbox 1.1" "$1"
    local reference_pid=${pids[-1]} reference
    reference=$(window_named "Flimmerbox 1.1") || fail "no notice for '$1'"
    eventually shot "$2" "$reference" || fail "no picture of the notice for '$1'"
    xdotool windowactivate --sync "$reference" >/dev/null
    xdotool key Return
    ended_well "$reference_pid" "the notice for '$1'"
  }
  differing() { compare -metric AE "$(picture notice)" "$(picture "$1")" null: 2>&1 || true; }
  reference_of "Datei nicht gefunden" found
  [[ "$(differing found)" == 0 ]] || fail "the notice differs from that for 'Datei nicht gefunden' in $(differing found) pixels"
  reference_of "Pfad nicht gefunden" path
  [[ "$(differing path)" != 0 ]] || fail "the notices for two texts cannot be told apart"
  xdotool windowactivate --sync "$dialog" >/dev/null
fi

kill -0 "$program_pid" 2>/dev/null || fail "the program ended without Ende"
end_through_dialog "$program_pid"
echo "passed ($how)"
