#!/usr/bin/env bash
# The real program in Xvfb with openbox, driven with xdotool like a user would:
# the title, a moving cloud, keys that change the picture, and a clean exit.
set -euo pipefail
program=$1
expected_title=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
program=$(private_copy "$program")
shots=${KEEP_SHOTS:-$(mktemp -d)}
trap '[[ -n "${KEEP_SHOTS:-}" ]] || rm -rf "$shots"; stop_x_session' EXIT

shot() { sleep 0.3; import -window "$wid" "$shots/$1.png"; }
# Share of pixels brighter than black.
lit() { convert "$shots/$1.png" -colorspace gray -threshold 1% -format "%[fx:mean]" info:; }
channel_max() { convert "$shots/$1.png" -format "%[fx:maxima.$2]" info:; }
differ() { [[ $(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true) != 0 ]]; }
press() { xdotool key --window "$wid" --clearmodifiers "$@"; }

"$program" &
pid=$!
wid=$(wait_for_window "$pid") || fail "no window"
xdotool windowactivate --sync "$wid"

title=$(xprop -id "$wid" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[[ "$title" == "$expected_title" ]] || fail "title is '$title', expected '$expected_title'"

# A first start shows the squares: a moving, mostly black picture with coloured points.
shot a
shot b
differ a b || fail "two screenshots of the animation are the same"
awk -v v="$(lit a)" 'BEGIN { exit !(v > 0.005 && v < 0.5) }' || fail "picture is not mostly black with points: $(lit a)"
[[ $(channel_max a g) != 0 && $(channel_max a b) != 0 ]] || fail "points are not coloured"
# "p" switches the squares off: with the lines off too, nothing is drawn.
press p
shot blank
awk -v v="$(lit blank)" 'BEGIN { exit !(v == 0) }' || fail "picture not black without squares: $(lit blank)"
press p

# Two presses of "g": colouring 2, reds only.
press g g
shot reds
[[ $(channel_max reds g) == 0 && $(channel_max reds b) == 0 && $(channel_max reds r) != 0 ]] ||
  fail "colouring 2 is not red only"
# Two more: colouring 4, greys.
press g g
shot greys
[[ $(convert "$shots/greys.png" -fx "abs(r-g)+abs(g-b)" -format "%[fx:maxima]" info:) == 0 ]] ||
  fail "colouring 4 is not grey"

# Space moves to the next projection. "l" draws the lines: with the squares off
# they are all that is lit (the turning cloud can be flat on its edge, so lit
# pixels of two different frames are not compared).
press space
shot mode
differ greys mode || fail "space changed nothing"
press p l
shot lines
awk -v v="$(lit lines)" 'BEGIN { exit !(v > 0) }' || fail "lines alone draw nothing"

close_window "$wid"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit code $status after closing"
echo "e2e animation: passed"
