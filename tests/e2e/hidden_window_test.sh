#!/usr/bin/env bash
# The real program under Xvfb with openbox draws nothing while its window cannot be
# seen, minimised or on another desktop, and goes on drawing when it is back. Hidden,
# it costs next to nothing: a window of 1600 x 1000 uses less than a twentieth of a
# core, where drawing its frames would take several times that.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1700x1100
use_private_home
program=$(private_copy "$program")
printf '[Fenstermainform]\r\nVonOben=0\r\nLinks=0\r\nHoehe=1000\r\nBreite=1600\r\n\r\n[ini]\r\nlinien=1\r\n' \
  >"$(dirname "$program")/Flimmerbox.ini"
log="$X_SESSION_DIR/frames"
: >"$log"
frames() { wc -l <"$log"; }
# drawn_while WHAT: how many frames are drawn in a second while the window is so.
drawn_while() {
  sleep 0.5  # the window system's answer
  local before
  before=$(frames)
  sleep 1
  echo $(($(frames) - before))
}
drawing() { local n; n=$(frames); sleep 0.3; (($(frames) > n + 10)); }

FLIMMERBOX_FRAME_LOG=$log start_program "no window" "$program"
eventually drawing || fail "no frames drawn at the start"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
xdotool windowminimize --sync "$wid"
before=$(cpu_ticks)
n=$(drawn_while minimised)
used=$(($(cpu_ticks) - before))
((n == 0)) || fail "$n frames drawn in a second while minimised"
ticks=$(getconf CLK_TCK)
((used * 20 < ticks * 3 / 2)) || fail "minimised, the program used $used of $((ticks * 3 / 2)) ticks in 1.5 s"
xdotool windowactivate --sync "$wid"
eventually drawing || fail "no frames drawn after restoring"

wmctrl -n 2
wmctrl -s 1
n=$(drawn_while "on another desktop")
((n == 0)) || fail "$n frames drawn in a second while on another desktop"
wmctrl -s 0
eventually drawing || fail "no frames drawn back on its desktop"
end_program
echo "hidden window: passed"
