#!/usr/bin/env bash
# The real program in Xvfb with openbox, driven with xdotool like a user would:
# the title, a moving cloud, keys that change the picture, and a clean exit through
# the closing dialog.
set -euo pipefail
program=$1
expected_title=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
program=$(private_copy "$program")
shots=${KEEP_SHOTS:-$(mktemp -d)}
trap '[[ -n "${KEEP_SHOTS:-}" ]] || rm -rf "$shots"; stop_x_session' EXIT

shot() { import -window "$wid" "$shots/$1.png"; }
# Share of pixels brighter than black.
lit() { lit_share "$shots/$1.png"; }
channel_max() { convert "$shots/$1.png" -format "%[fx:maxima.$2]" info:; }
differ() { [[ $(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true) != 0 ]]; }
press() { xdotool key --window "$wid" --clearmodifiers "$@"; }

# What a screenshot must show. Each check takes its own screenshot, and is retried
# until the program has answered the keys pressed before it.
moving() { shot a && sleep 0.1 && shot b && differ a b; }
points() {
  shot points &&
    awk -v v="$(lit points)" 'BEGIN { exit !(v > 0.005 && v < 0.5) }' &&
    [[ $(channel_max points g) != 0 && $(channel_max points b) != 0 ]]
}
black() { shot blank && [[ $(lit blank) == 0 ]]; }
reds() { shot reds && red_only "$shots/reds.png"; }
greys() { shot greys && [[ $(convert "$shots/greys.png" -fx "abs(r-g)+abs(g-b)" -format "%[fx:maxima]" info:) == 0 ]]; }
# Which columns (or rows) of a screenshot have anything lit, as a one-pixel strip.
strip() {
  local size
  if [[ $2 == columns ]]; then size="$(identify -format %w "$shots/$1.png")x1!"; else size="1x$(identify -format %h "$shots/$1.png")!"; fi
  convert "$shots/$1.png" -colorspace gray -threshold 1% -scale "$size" -threshold 0 "$shots/$1.$2.png"
}
same_strip() { strip "$1" "$3" && strip "$2" "$3" && ! differ "$1.$3" "$2.$3"; }
# The first projection turns the cloud about its vertical axis: every point keeps its
# row while the columns change. The second one turns it about the horizontal axis.
turning_about() {
  local kept=$1 moved=$2
  shot turn1 && sleep 0.2 && shot turn2 && same_strip turn1 turn2 "$kept" && ! same_strip turn1 turn2 "$moved"
}
lines_only() { shot lines && awk -v v="$(lit lines)" 'BEGIN { exit !(v > 0) }'; }

start_program "no window" "$program"
xdotool windowactivate --sync "$wid"

title=$(xprop -id "$wid" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
[[ "$title" == "$expected_title" ]] || fail "title is '$title', expected '$expected_title'"

# A first start shows the squares: a moving, mostly black picture with coloured points.
eventually moving || fail "two screenshots of the animation are the same"
eventually points || fail "picture is not mostly black with coloured points: $(lit points)"
eventually turning_about rows columns || fail "first projection does not keep the rows"
# "p" switches the squares off: with the lines off too, nothing is drawn.
press p
eventually black || fail "picture not black without squares: $(lit blank)"
press p

# Two presses of "g": colouring 2, reds only.
press g g
eventually reds || fail "colouring 2 is not red only"
# Two more: colouring 4, greys.
press g g
eventually greys || fail "colouring 4 is not grey"

# Space moves to the next projection. "l" draws the lines: with the squares off they
# are all that is lit (the turning cloud can be flat on its edge, so lit pixels of two
# different frames are not compared).
press space
eventually turning_about columns rows || fail "space did not move to the second projection"
press p
eventually black || fail "picture not black with squares and lines off"
press l
eventually lines_only || fail "lines alone draw nothing"

end_program
echo "e2e animation: passed"
