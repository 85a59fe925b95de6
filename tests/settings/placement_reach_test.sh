#!/usr/bin/env bash
# Stored places that would leave the title bar out of reach, on two monitors side by side
# (1920 x 1080, and 800 x 600 to its right), with openbox or with no window manager
# ("none"): the window opens within reach on the nearest monitor, the settings file stays
# as it is until the window closes, and then holds the place the window opened at.
set -euo pipefail
program=$1
send_delete_window=$2
manager=${3:-openbox}
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1920x1080,800x600 "$manager"
use_private_home
app=$(dirname "$(private_copy "$program")")
ini="$app/Flimmerbox.ini"

start() { start_program "no window" "$app/Flimmerbox"; }
stop() {
  if [[ $manager == none ]]; then end_program without_window_manager "$send_delete_window"; else end_program; fi
}
placed_at() { [[ "$(outer_geometry "$wid")" == "$1" ]]; }
section() { tr -d '\r' <"$ini" | sed -n '/^\[Fenstermainform\]$/,/^$/p' | tr '\n' ' '; }

# opens_at STORED EXPECTED [UNDER_OPENBOX]: with these keys stored (";" between them),
# the window opens there (left, top, width, height, with the frame) and stays; the file
# is untouched until it closes. Openbox itself lifts a window placed lower until a
# tenth of its frame's height shows on the monitor: where that moves it on, the third
# place is where it opens with openbox.
opens_at() {
  local expected=$2 stored
  [[ $manager == openbox && -n ${3:-} ]] && expected=$3
  printf '[Fenstermainform]\r\n%s\r\n' "${1//;/$'\r\n'}" >"$ini"
  stored=$(cat "$ini")
  start
  eventually placed_at "$expected" || fail "$1: opened at '$(outer_geometry "$wid")', not at '$expected'"
  sleep 1
  placed_at "$expected" || fail "$1: moved on to '$(outer_geometry "$wid")'"
  [[ "$(cat "$ini")" == "$stored" ]] || fail "$1: the file changed before the save: $(section)"
}

opens_at "VonOben=-300" "192 0 393 343 "
stop
opens_at "VonOben=-2000;Links=-3000" "0 0 393 343 "
stop
opens_at "Links=5000" "2327 107 393 343 "
stop
# In the corner under the smaller monitor, which no monitor shows: the title bar at
# its bottom edge (openbox: a tenth of the 343 rows, 34, above it).
opens_at "VonOben=700;Links=2300" "2300 577 393 343 " "2300 566 393 343 "
stop
# On the right monitor, partly off it: exactly as stored.
opens_at "VonOben=300;Links=2600" "2600 300 393 343 "
stop
# Stored beside a larger monitor: fitted to the nearest one (openbox: 60 rows show), and
# stored so when closed; the next start opens it there again.
opened="1920 577 800 600 "
[[ $manager == openbox ]] && opened="1920 540 800 600 "
opens_at "VonOben=630;Links=3219;Hoehe=725;Breite=1002" "$opened"
stop
read -r left top width height <<<"$opened"
[[ "$(section)" == "[Fenstermainform] VonOben=$top Links=$left Hoehe=$height Breite=$width  " ]] ||
  fail "stored after closing: $(section)"
start
eventually placed_at "$opened" || fail "after a restart at '$(outer_geometry "$wid")'"
stop
# A panel's rows count as out of reach: on one screen whose work area starts 30 rows
# down (as a window manager announces it, here set by hand), the title bar goes there.
if [[ $manager == none ]]; then
  stop_x_session
  start_x_session 1024x768 none
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 30, 1024, 738"
  use_private_home
  app=$(dirname "$(private_copy "$program")")
  ini="$app/Flimmerbox.ini"
  opens_at "VonOben=-300" "192 30 393 343 "
  stop
fi
echo "placement within reach ($manager): passed"
