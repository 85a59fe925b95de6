#!/usr/bin/env bash
# Single instance with the real program under Xvfb: the first instance started next
# to its INI file holds the lock; a second one brings it to the front and ends with
# code 0; "=" in a parameter or no INI next to the program lets more instances run;
# after the first is killed, a new one starts normally.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; stop_x_session; }
trap cleanup EXIT

app="$X_SESSION_DIR/app"
mkdir -p "$app"
cp "$program" "$app/Flimmerbox"
: >"$app/Flimmerbox.ini"
lock="$XDG_RUNTIME_DIR/Flimmerbox.lock"

"$app/Flimmerbox" &
first=$!
pids+=("$first")
wid=$(wait_for_window "$first") || fail "first instance opened no window"
flock -n -E 9 "$lock" true && fail "the lock is free while the first instance runs" || [[ $? == 9 ]]

# A second instance brings the first (minimized) to the front and ends with code 0.
xdotool windowminimize --sync "$wid"
status=0
timeout 10 "$app/Flimmerbox" || status=$?
[[ $status == 0 ]] || fail "second instance ended with $status"
for _ in $(seq 30); do [[ $(xdotool getactivewindow 2>/dev/null) == "$wid" ]] && break; sleep 0.1; done
[[ $(xdotool getactivewindow) == "$wid" ]] || fail "the first instance did not come to the front"
kill -0 "$first" || fail "the first instance ended"

# A parameter with "=" switches the rule off.
"$app/Flimmerbox" modus=1 &
pids+=($!)
other=$(wait_for_window $!) || fail "an instance with '=' in a parameter was refused"
close_window "$other"

# Without an INI file next to the program, no instance is refused.
mkdir -p "$X_SESSION_DIR/plain"
cp "$program" "$X_SESSION_DIR/plain/Flimmerbox"
"$X_SESSION_DIR/plain/Flimmerbox" &
pids+=($!)
wait_for_window $! >/dev/null || fail "an instance without INI was refused"
"$X_SESSION_DIR/plain/Flimmerbox" &
pids+=($!)
wait_for_window $! >/dev/null || fail "a second instance without INI was refused"

# The kernel drops the lock of a killed instance: no stale lock.
kill -9 "$first"
wait "$first" 2>/dev/null || true
"$app/Flimmerbox" &
again=$!
pids+=("$again")
wait_for_window "$again" >/dev/null || fail "no new instance after the first was killed"
flock -n -E 9 "$lock" true && fail "the new instance holds no lock" || [[ $? == 9 ]]
echo "single instance: passed"
