#!/usr/bin/env bash
# Window placement in an X server without any window manager, where no window ever
# gets a frame: the window's outer rectangle is its own. A move and a resize made with
# the window system are stored when the window closes and come back at the next start.
set -euo pipefail
program=$1
send_delete_window=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768 none
use_private_home
app=$(dirname "$(private_copy "$program")")
ini="$app/Flimmerbox.ini"

start() { start_program "no window" "$app/Flimmerbox"; }
# Closed as a window manager closes it; the program must end by itself.
stop() { end_program without_window_manager "$send_delete_window"; }
geometry() { xwininfo -id "$wid" | awk '/Absolute upper-left|Width:|Height:/ { printf "%s ", $NF }'; }
placed_at() { [[ "$(geometry)" == "$1" ]]; }
section() { tr -d '\r' <"$ini" | sed -n '/^\[Fenstermainform\]$/,/^$/p' | tr '\n' ' '; }

# First start: without a frame the designed outer rectangle is all client area.
start
eventually placed_at "192 107 393 343 " || fail "first start at '$(geometry)'"
xdotool windowmove --sync "$wid" 150 120
xdotool windowsize --sync "$wid" 500 380
eventually placed_at "150 120 500 380 " || fail "not moved: '$(geometry)'"
stop
[[ "$(section)" == "[Fenstermainform] VonOben=120 Links=150 Hoehe=380 Breite=500  " ]] ||
  fail "stored: $(section)"

# Second start: the same place and size, and they stay.
start
eventually placed_at "150 120 500 380 " || fail "geometry '$(geometry)' after restart"
sleep 1
placed_at "150 120 500 380 " || fail "moved away to '$(geometry)' after the start"
stop
echo "placement without a window manager: passed"
