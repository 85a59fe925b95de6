#!/usr/bin/env bash
# The real program's single instance under pressure, under Xvfb: a second start never
# hangs, be the running instance stopped (Ctrl+Z) with its queue of connections full,
# or flooded with idle connections while it has 64 descriptors; the flooded instance
# does not spin, and its settings are still stored at closing.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home

app="$X_SESSION_DIR/app"
mkdir -p "$app"
cp "$program" "$app/Flimmerbox"
: >"$app/Flimmerbox.ini"
socket_file="$XDG_RUNTIME_DIR/Flimmerbox.socket"

# idle_callers COUNT: starts a process that holds COUNT idle connections to the instance
# and waits until it has made its first round; sets callers.
idle_callers() {
  exec {ready}< <(exec python3 "$here/idle_callers.py" "$socket_file" "$1")
  callers=$!
  kill_at_exit "$callers"
  read -r -t 10 -u "$ready" word _ && [[ $word == ready ]] || fail "the idle callers did not start"
}

# second_start_ends WHY: a second start ends with code 0 within its bounds: at once
# after raising the first, or after the refusal, which is answered here.
second_start_ends() {
  local second box status=0
  "$app/Flimmerbox" &
  second=$!
  kill_at_exit "$second"
  if box=$(wait_for_window "$second"); then
    [[ $(xdotool getwindowname "$box") == Flimmerbox ]] || fail "$1: a window '$(xdotool getwindowname "$box")'"
    focus_window "$box"
    xdotool key --clearmodifiers Return
  fi
  wait_for_exit "$second" || status=$?
  [[ $status != 124 ]] || fail "$1: the second start still runs"
  [[ $status == 0 ]] || fail "$1: the second start ended with $status"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# 1. The first instance is stopped, as Ctrl+Z in its terminal does, and its queue of
#    connections is full.
start_program "the first instance opened no window" "$app/Flimmerbox"
kill -STOP "$pid"
idle_callers 100
second_start_ends "stopped instance with a full queue"
kill "$callers" 2>/dev/null || fail "the idle callers ended early"
kill -CONT "$pid"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

# 2. The instance has 64 descriptors and another process floods it with idle
#    connections: it does not spin, a second start ends, and closing stores the settings.
bash -c 'ulimit -n 64 && exec "$0"' "$app/Flimmerbox" &
pid=$!
kill_at_exit "$pid"
wid=$(wait_for_window "$pid") || fail "the instance with 64 descriptors opened no window"
idle_callers 200
sleep 1
before=$(cpu_ticks "$pid")
sleep 3
used=$(( $(cpu_ticks "$pid") - before ))
ticks=$(getconf CLK_TCK)
(( used < 3 * ticks / 2 )) || fail "the flooded instance used $used of $((3 * ticks)) ticks in 3 s: it spins"
second_start_ends "instance flooded with idle connections"
focus_window "$wid"
xdotool key --clearmodifiers g
eventually test -d "/proc/$pid" || fail "the instance ended"
end_program
kill "$callers" 2>/dev/null || fail "the idle callers ended early"
grep -q $'^grau=1\r$' "$app/Flimmerbox.ini" || fail "the settings were not stored: $(cat -A "$app/Flimmerbox.ini")"
echo "instance under pressure: passed"
