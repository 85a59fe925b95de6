#!/usr/bin/env bash
# The main window's outer size when a message comes first: a settings file that cannot
# be read is reported before the window is on the screen, and however long the message
# stays open, the window then opens with the designed outer rectangle, as a start
# without any message does. Under Xvfb with openbox, or with "none" without a window
# manager, where the outer rectangle is all client area.
set -euo pipefail
program=$1
manager=${2:-openbox}
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768 "$manager"
use_private_home
app=$(dirname "$(private_copy "$program")")
ini="$app/Flimmerbox.ini"
designed="192 107 393 343 "  # as outer_geometry prints it

outer_is() { [[ "$(outer_geometry "$wid")" == "$1" ]]; }
stop() {
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
}

# Without a message.
start_program "no window" "$app/Flimmerbox"
eventually outer_is "$designed" || fail "without a message: outer '$(outer_geometry "$wid")', designed '$designed'"
stop
[[ ! -e "$ini" ]] || fail "a settings file was written"

# A file over 4 MiB is refused as unreadable. The message stays open longer than the
# program waits for a window's frame once the window is on the screen.
head -c $((4 * 1024 * 1024 + 1)) /dev/zero | tr '\0' ';' >"$ini"
"$app/Flimmerbox" &
pid=$!
kill_at_exit "$pid"
box=$(wait_for_window "$pid" '^Flimmerbox 1\.1$') || fail "no message"
sleep 12
focus_window "$box"
xdotool key --clearmodifiers Return
wid=$(wait_for_window "$pid" 'Freeware$') || fail "no main window after the message"
eventually outer_is "$designed" || fail "after a message: outer '$(outer_geometry "$wid")', designed '$designed'"
sleep 1
outer_is "$designed" || fail "after a message: moved on to '$(outer_geometry "$wid")'"
stop
echo "placement after a message ($manager): passed"
