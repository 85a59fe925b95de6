#!/usr/bin/env bash
# Window placement and illusion settings across restarts of the real program under
# Xvfb with openbox: move, resize, keys, close with the window manager; start again.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
app=$(dirname "$(private_copy "$program")")
ini="$app/Flimmerbox.ini"

start() {
  start_program "no window" "$app/Flimmerbox" "$@"
  xdotool windowactivate --sync "$wid"
  sleep 0.5
}
stop() { end_program; }
# Where the window really is: absolute position and size as the X server has them.
geometry() { xwininfo -id "$wid" | awk '/Absolute upper-left|Width:|Height:/ { printf "%s ", $NF }'; }
placed_at() { [[ "$(geometry)" == "$1" ]]; }
maximised() { xprop -id "$wid" _NET_WM_STATE | grep -q MAXIMIZED; }
key() { awk -F= -v k="$1" '$1 == k { sub(/\r$/, "", $2); print $2 }' "$ini"; }
shot() { import -window "$wid" "$X_SESSION_DIR/shot.png"; }
reds_only() { shot && red_only "$X_SESSION_DIR/shot.png"; }

# First run: move, resize, next mode, colouring 2.
start
xdotool windowsize --sync "$wid" 500 380
xdotool windowmove --sync "$wid" 150 120
sleep 0.3
xdotool key --window "$wid" space g g
sleep 0.3
before=$(geometry)
stop
[[ $(key modus) == 1 && $(key grau) == 2 && $(key punkte) == 1 && $(key linien) == 0 ]] ||
  fail "stored settings: $(tr '\r\n' '  ' <"$ini")"

# Second run: the same place, size and picture settings.
start
eventually placed_at "$before" || fail "geometry '$(geometry)' after restart, was '$before'"
eventually reds_only || fail "colouring 2 not restored"
stored=$(cat "$ini")

# Maximised at closing: the normal placement is stored, the next run opens normal.
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
eventually maximised || fail "window did not maximise"
stop
[[ "$(cat "$ini")" == "$stored" ]] || fail "closing maximised changed the stored placement: $(tr '\r\n' '  ' <"$ini")"
start
maximised && fail "window opened maximised"
eventually placed_at "$before" || fail "geometry '$(geometry)' after maximised close, was '$before'"
stop

# Absurd values never crash the program: it starts and draws.
printf '[Fenstermainform]\r\nVonOben=-99999999999\r\nLinks=77777777777\r\nHoehe=-5\r\nBreite=2000000000\r\n\r\n[ini]\r\nmodus=1099511627776\r\ngrau=9\r\n\x01\xff\xfe=\x00garbage\r\n' >"$ini"
start
# Far above the screen, far right of it, too narrow and too wide: it opens with the title
# bar at the top left, as wide as the screen and as low as the window system allows.
opened_at() { [[ "$(outer_geometry "$wid")" == "$1" ]]; }
eventually opened_at "0 0 1024 27 " || fail "absurd values opened at '$(outer_geometry "$wid")'"
xdotool windowmove --sync "$wid" 0 0
drawn() { shot && awk -v v="$(lit_share "$X_SESSION_DIR/shot.png")" 'BEGIN { exit !(v > 0.001) }'; }
eventually drawn || fail "nothing drawn with absurd settings ($(lit_share "$X_SESSION_DIR/shot.png"))"
kill -0 "$pid" || fail "the program ended"
stop
echo "placement: passed"
