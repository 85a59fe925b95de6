#!/usr/bin/env bash
# The warning dialog in a real X server with a window manager: a screenshot that
# shows the icon, the text and the OK button with its check mark, then Alt+O.
set -euo pipefail
demo=$1
screenshot=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 800x600
use_private_home
out=$(mktemp)
trap 'rm -f "$out"; stop_x_session' EXIT

"$demo" "Die Datei /home/anna/.config/Flimmerbox.ini ist schreibgeschützt. Nicht gespeichert." 0 4 >"$out" &
pid=$!
wid=$(wait_for_window "$pid") || fail "no dialog"
caption() { xprop -id "$wid" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# Pixels of exactly one colour in the screenshot.
pixels_of() { convert "$screenshot" -fill black +opaque "$1" -fill white -opaque "$1" -format "%[fx:mean*w*h]" info:; }
# The check mark's bright green and its dark blue edge are on the button.
check_mark_shown() {
  import -frame -window "$wid" "$screenshot" &&
    awk -v g="$(pixels_of "rgb(0,255,0)")" -v b="$(pixels_of "rgb(0,0,128)")" 'BEGIN { exit !(g >= 10 && b >= 5) }'
}
eventually check_mark_shown || fail "no check mark ($(pixels_of "rgb(0,255,0)") green, $(pixels_of "rgb(0,0,128)") blue pixels)"
echo "Screenshot: $screenshot"
[[ "$(caption)" == "Warnung" ]] || fail "caption is '$(caption)'"
# The olive background of the picture is transparent.
olive=$(pixels_of "rgb(127,127,0)")
[[ "$olive" == 0 ]] || fail "$olive olive pixels: the picture's background is not transparent"
xdotool windowactivate --sync "$wid" key --clearmodifiers alt+o
wait "$pid"
[[ $(cat "$out") == 1 ]] || fail "result $(cat "$out"), expected 1"
echo "button dialog: passed"
