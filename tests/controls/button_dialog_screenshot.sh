#!/usr/bin/env bash
# The warning dialog in a real X server with a window manager: a screenshot that
# shows the icon, the text and the OK button with its check mark, then Alt+O. Then a
# short one: its outer size and place, and Return on the focused button.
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

# Frame and title bar included, a dialog with a short text and one button is 160 pixels
# wide, centred on the 800 x 600 screen, and stays so once its frame has been fitted.
outer() {
  local x y w h extents
  read -r x y w h < <(xwininfo -id "$wid" | awk '/Absolute upper-left [XY]|Width:|Height:/ { printf "%s ", $NF } END { print "" }')
  extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n "$extents" ]] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}
centred() {
  local ox oy ow oh
  read -r ox oy ow oh < <(outer) || return 1
  [[ $ow == 160 && $ox == $(((800 - ow) / 2)) && $oy == $(((600 - oh) / 2)) ]]
}
"$demo" "?" 0 4 >"$out" &
pid=$!
wid=$(wait_for_window "$pid") || fail "no second dialog"
eventually centred || fail "not 160 wide and centred: outer $(outer)"
sleep 1
centred || fail "moved off centre or resized: outer $(outer)"
xdotool windowactivate --sync "$wid" key Return
wait "$pid"
[[ $(cat "$out") == 1 ]] || fail "Return gave $(cat "$out"), expected 1"
echo "button dialog: passed"
