#!/usr/bin/env bash
# Runs the real program in Xvfb for 10 seconds and prints the frames shown per
# second, the CPU seconds it used per second and the 99th percentile of the time
# between two shown frames. The program logs each shown frame to FLIMMERBOX_FRAME_LOG.
#   live_fps.sh PROGRAM [SECONDS [WIDTHxHEIGHT [LINES]]]
# With a size, the window starts from stored settings with about that inner size,
# squares on and lines as LINES says (0 or 1, default 1), on a screen large enough;
# the figures then name the inner size the window really has.
set -euo pipefail
program=$1
seconds=${2:-10}
size=${3:-}
lines=${4:-1}
source "$(dirname "$0")/../tools/xsession.sh"
if [[ -n "$size" ]]; then
  width=${size%x*} height=${size#*x}
  start_x_session "$((width + 40))x$((height + 60))"
else
  start_x_session 1024x768
fi
use_private_home
program=$(private_copy "$program")
if [[ -n "$size" ]]; then
  # The stored placement is the outer size: the frame adds 8 by 27 pixels before the
  # window manager reports its own.
  printf '[Fenstermainform]\r\nVonOben=0\r\nLinks=0\r\nHoehe=%d\r\nBreite=%d\r\n\r\n[ini]\r\nmodus=6\r\nlinien=%d\r\npunkte=1\r\ngrau=0\r\n' \
    "$((height + 27))" "$((width + 8))" "$lines" >"$(dirname "$program")/Flimmerbox.ini"
fi
log=$(mktemp)
trap 'rm -f "$log"; stop_x_session' EXIT

FLIMMERBOX_FRAME_LOG=$log "$program" &
pid=$!
wid=$(wait_for_window "$pid") || { echo "no window" >&2; exit 1; }
sleep 1  # a first start shows the squares
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
ticks0=$(cpu_ticks)
sleep "$seconds"
ticks1=$(cpu_ticks)
label=""
if [[ -n "$size" ]]; then
  label="$(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }') "
fi
close_window "$wid"
answer_closing_dialog "$pid" || true
wait "$pid" || true

hz=$(getconf CLK_TCK)
# The frame log uses the monotonic clock; take the last $seconds seconds of it before
# the close, which is what the CPU figure covers too.
awk -v seconds="$seconds" -v ticks=$((ticks1 - ticks0)) -v hz="$hz" -v label="$label" '
  { t[NR] = $1 }
  END {
    last = t[NR]; first = last - seconds * 1000000; n = 0
    for (i = 1; i <= NR; i++) if (t[i] >= first) { s[++n] = t[i] }
    for (i = 2; i <= n; i++) gap[i - 1] = (s[i] - s[i - 1]) / 1000.0
    m = n - 1
    # sort gaps (insertion sort is fine for a few thousand values)
    for (i = 2; i <= m; i++) { v = gap[i]; j = i - 1; while (j >= 1 && gap[j] > v) { gap[j + 1] = gap[j]; j-- } gap[j + 1] = v }
    idx = int(0.99 * m + 0.999999); if (idx < 1) idx = 1
    printf "fps %s%.1f\n", label, n / seconds
    printf "cpu %s%.3f\n", label, ticks / hz / seconds
    printf "gap99 %s%.1f\n", label, gap[idx]
  }' "$log"
