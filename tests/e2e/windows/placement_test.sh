#!/usr/bin/env bash
# The main window's place and size from the settings file, in the whole Windows program
# under Wine on the session's one screen (1280 x 800). The window's outer rectangle is
# taken as Windows reports it (GetWindowRect, the values the file holds). A stored place
# within reach is taken exactly; a title bar above the screen or a window right of it
# is brought the least way onto it, its size kept. The file stays as it was until the
# window closes, and then holds the place the window had.
#   placement_test.sh WINESESSION PREFIX PROGRAM WINDOW-FACTS
set -euo pipefail
session=$1 prefix=$2 program=$3 facts=$4
source "$(dirname "$0")/driving.sh"
program_folder

placed_at() { [[ "$(facts rect "$title")" == "$1" ]]; }
section() { tr -d '\r' <"$ini" | sed -n '/^\[Fenstermainform\]$/,/^$/p' | tr '\n' ' '; }

# opens_at STORED EXPECTED: with these keys stored (";" between them) the window opens
# at EXPECTED (left, top, width, height) and is still there when it is closed; after
# closing, the file holds that place.
opens_at() {
  local stored
  printf '[Fenstermainform]\r\n%s\r\n' "${1//;/$'\r\n'}" >"$ini"
  stored=$(cat "$ini")
  start_program "$(program_exe)"
  local pid=${pids[-1]}
  main_window
  eventually placed_at "$2" || fail "$1: opened at '$(facts rect "$title")', not at '$2'"
  [[ "$(cat "$ini")" == "$stored" ]] || fail "$1: the file changed before the window closed: $(section)"
  close_to_dialog
  placed_at "$2" || fail "$1: moved on to '$(facts rect "$title")'"
  end_through_dialog "$pid"
  local left top width height
  read -r left top width height <<<"$2"
  local key value
  for key in VonOben Links Hoehe Breite; do
    case $key in VonOben) value=$top ;; Links) value=$left ;; Hoehe) value=$height ;; Breite) value=$width ;; esac
    [[ " $(section) " == *" $key=$value "* ]] || fail "$1: stored after closing: $(section)"
  done
  # Keys missing from the file were added after those it had, so the order is the
  # writer's only where all four were there.
  [[ $1 != *Breite* ]] || [[ "$(section)" == "[Fenstermainform] VonOben=$top Links=$left Hoehe=$height Breite=$width  " ]] ||
    fail "$1: stored after closing: $(section)"
}

opens_at "VonOben=150;Links=200;Hoehe=400;Breite=500" "200 150 500 400"
# Only the place stored: the designed size, 393 x 343.
opens_at "VonOben=60;Links=700" "700 60 393 343"
opens_at "VonOben=-300" "192 0 393 343"
opens_at "Links=5000" "887 107 393 343"
opens_at "VonOben=-2000;Links=-3000;Hoehe=300;Breite=450" "0 0 450 300"
echo "passed"
