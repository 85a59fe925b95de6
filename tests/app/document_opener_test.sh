#!/usr/bin/env bash
# The document opener in a real X server with a window manager: the opener tests with
# the real xdg-open, then the notice for a missing file, kept as a screenshot, closed
# with Return.
set -euo pipefail
tests=$1
demo=$2
screenshot=$3
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home

QT_QPA_PLATFORM=xcb "$tests"

"$demo" "$X_SESSION_DIR/Fehlt.txt" &
pid=$!
wid=$(wait_for_window "$pid") || fail "no notice"
caption() { xprop -id "$wid" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
pixels_of() { convert "$screenshot" -fill black +opaque "$1" -fill white -opaque "$1" -format "%[fx:mean*w*h]" info:; }
# The check mark's bright green and its dark blue edge are on the button.
check_mark_shown() {
  import -frame -window "$wid" "$screenshot" &&
    awk -v g="$(pixels_of "rgb(0,255,0)")" -v b="$(pixels_of "rgb(0,0,128)")" 'BEGIN { exit !(g >= 10 && b >= 5) }'
}
eventually check_mark_shown || fail "no check mark"
echo "Screenshot: $screenshot"
[[ "$(caption)" == "Flimmerbox 1.1" ]] || fail "caption is '$(caption)'"
# Black text on the form: the label drew something.
text_pixels=$(pixels_of "rgb(0,0,0)")
(( ${text_pixels%.*} >= 50 )) || fail "only $text_pixels black pixels: no text"
xdotool windowactivate --sync "$wid" key Return
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Return did not close the notice"
wait "$pid"
echo "document opener: passed"
