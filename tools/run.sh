#!/usr/bin/env bash
# Starts the program. Without a display it runs it a few seconds in a virtual one,
# saves a screenshot and closes it the way a user would, ending it in the closing dialog.
set -euo pipefail
program=$1
screenshot=$2
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program"
fi
source "$(dirname "$0")/xsession.sh"
start_x_session 1024x768
"$program" &
pid=$!
wid=$(wait_for_window "$pid") || { echo "The program opened no window." >&2; exit 1; }
sleep 3
import -window root "$screenshot"
echo "No display here: the program ran in a virtual one. Screenshot: $screenshot"
close_window "$wid"
answer_closing_dialog "$pid" || { echo "The closing dialog did not show." >&2; exit 1; }
status=0
wait "$pid" || status=$?
echo "The program ended with exit code $status."
exit "$status"
