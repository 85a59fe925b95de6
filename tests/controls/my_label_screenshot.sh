#!/usr/bin/env bash
# Labels with markup in a real X server with a window manager: a screenshot to look
# at, checked for the blue title, the red word, the green link with its yellow click
# marker, and a click on the link that closes the window.
set -euo pipefail
demo=$1
screenshot=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 800x600
use_private_home

"$demo" &
pid=$!
wid=$(wait_for_window "$pid") || fail "no window"
# Pixels of exactly one colour in the screenshot.
pixels_of() { convert "$screenshot" -fill black +opaque "$1" -fill white -opaque "$1" -format "%[fx:mean*w*h]" info:; }
colours_shown() {
  import -window "$wid" "$screenshot" &&
    awk -v b="$(pixels_of "rgb(0,0,255)")" -v r="$(pixels_of "rgb(255,0,0)")" \
        -v g="$(pixels_of "rgb(0,128,0)")" -v y="$(pixels_of "rgb(255,255,0)")" \
        'BEGIN { exit !(b >= 30 && r >= 30 && g >= 30 && y >= 9) }'
}
eventually colours_shown || fail "colours missing: $(pixels_of "rgb(0,0,255)") blue, $(pixels_of "rgb(255,0,0)") red," \
  "$(pixels_of "rgb(0,128,0)") green, $(pixels_of "rgb(255,255,0)") yellow pixels"
echo "Screenshot: $screenshot"

# The yellow marker sits on the link; a click there closes the window.
read -r mx my < <(convert "$screenshot" -fill black +opaque "rgb(255,255,0)" -fill white -opaque "rgb(255,255,0)" \
  -trim -format "%X %Y\n" info: | tr -d '+')
xdotool mousemove --window "$wid" "$((mx + 1))" "$((my + 1))" click 1
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "a click on the link did not close the window"
wait "$pid"
echo "label screenshot: passed"
