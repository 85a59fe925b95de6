#!/usr/bin/env bash
# The README's pictures, taken from the real program under Xvfb with openbox and each
# checked for what it must show: the squares of a first start, the lines alone, the
# grey colouring, the frame-rate line, and the closing dialog, which then ends the
# program.
#   screenshots_test.sh PROGRAM FOLDER   (make screenshots: FOLDER is docs/screenshots)
set -euo pipefail
program=$1
out=$2
mkdir -p "$out"
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 800x600
use_private_home
program=$(private_copy "$program")
pid=""
trap '[[ -z "$pid" ]] || kill -9 "$pid" 2>/dev/null || true; stop_x_session' EXIT

work="$X_SESSION_DIR/work"
mkdir -p "$work"
# Screenshots of the client area, checked, then kept with the window frame.
shot() { import -window "$wid" "$work/$1.png"; }
keep() { import -frame -window "$1" "$out/$2.png"; }
lit() { lit_share "$work/$1.png"; }
differ() { [[ $(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true) != 0 ]]; }
press() { xdotool key --window "$wid" --clearmodifiers "$@"; }
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v > lo && v < hi) }'; }
# Squares: a moving, mostly black picture with coloured points.
squares() { shot a && sleep 0.1 && shot squares && differ a squares && between "$(lit squares)" 0.005 0.5; }
# Lines alone: thin coloured lines, more lit than a few points but far from all.
lines() { shot lines && between "$(lit lines)" 0.01 0.6 && ! red_only "$work/lines.png"; }
greys() {
  shot greys && between "$(lit greys)" 0.005 0.9 &&
    [[ $(convert "$work/greys.png" -fx "abs(r-g)+abs(g-b)" -format "%[fx:maxima]" info:) == 0 ]]
}
# The frame-rate line: black text on a white strip at the top left of the picture.
statistics() {
  shot stats &&
    [[ $(convert "$work/stats.png" -crop 120x14+20+20 -fill black +opaque white -fill white -opaque white \
      -format "%[fx:mean > 0.3]" info:) == 1 ]]
}

"$program" &
pid=$!
wid=$(wait_for_window "$pid") || fail "no window"
xdotool windowsize --sync "$wid" 480 360
xdotool windowmove --sync "$wid" 150 100
xdotool windowactivate --sync "$wid"

eventually squares || fail "no moving squares: $(lit squares)"
keep "$wid" squares
press p l
eventually lines || fail "no lines alone: $(lit lines)"
keep "$wid" lines
press p g g g g
eventually greys || fail "not grey"
keep "$wid" grey
press f
eventually statistics || fail "no frame-rate line"
keep "$wid" statistics

close_window "$wid"
dialog=$(closing_dialog "$pid") || fail "no closing dialog"
sleep 0.5
keep "$dialog" closing-dialog
# The dialog's own look: its 256 x 67 client area in the button face's grey, not black.
import -window "$dialog" "$work/dialog.png"
[[ $(identify -format "%wx%h" "$work/dialog.png") == 256x67 ]] || fail "dialog is $(identify -format "%wx%h" "$work/dialog.png")"
between "$(lit dialog)" 0.9 1.01 || fail "dialog not drawn: $(lit dialog)"
focus_window "$dialog"
xdotool key --clearmodifiers Return
status=0
wait "$pid" || status=$?
pid=""
[[ $status == 0 ]] || fail "exit code $status"
echo "Screenshots in $out: $(cd "$out" && ls | tr '\n' ' ')"
