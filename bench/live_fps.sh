#!/usr/bin/env bash
# Runs the real program in Xvfb for 10 seconds and prints the frames shown per
# second, the CPU seconds it used per second and the 99th percentile of the time
# between two shown frames. The program logs each shown frame to FLIMMERBOX_FRAME_LOG.
set -euo pipefail
program=$1
seconds=${2:-10}
source "$(dirname "$0")/../tools/xsession.sh"
start_x_session 1024x768
use_private_home
program=$(private_copy "$program")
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
close_window "$wid"
wait "$pid" || true

hz=$(getconf CLK_TCK)
# The frame log uses the monotonic clock; take the last $seconds seconds of it before
# the close, which is what the CPU figure covers too.
awk -v seconds="$seconds" -v ticks=$((ticks1 - ticks0)) -v hz="$hz" '
  { t[NR] = $1 }
  END {
    last = t[NR]; first = last - seconds * 1000000; n = 0
    for (i = 1; i <= NR; i++) if (t[i] >= first) { s[++n] = t[i] }
    for (i = 2; i <= n; i++) gap[i - 1] = (s[i] - s[i - 1]) / 1000.0
    m = n - 1
    # sort gaps (insertion sort is fine for a few thousand values)
    for (i = 2; i <= m; i++) { v = gap[i]; j = i - 1; while (j >= 1 && gap[j] > v) { gap[j + 1] = gap[j]; j-- } gap[j + 1] = v }
    idx = int(0.99 * m + 0.999999); if (idx < 1) idx = 1
    printf "fps %.1f\n", n / seconds
    printf "cpu %.3f\n", ticks / hz / seconds
    printf "gap99 %.1f\n", gap[idx]
  }' "$log"
