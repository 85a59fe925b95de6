#!/usr/bin/env bash
# Single instance with the real program under Xvfb: the first instance started next
# to its INI file holds the lock; a second one brings it to the front and ends with
# code 0; "=" in a parameter or no INI next to the program lets more instances run;
# after the first is killed, a new one starts normally. The rule holds with a runtime
# folder whose path is too long for a socket file, and with one that is unusable
# (then a private folder in /tmp serves); the second start's startup id reaches the
# first instance's window.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home

app="$X_SESSION_DIR/app"
mkdir -p "$app"
cp "$program" "$app/Flimmerbox"
: >"$app/Flimmerbox.ini"
lock="$XDG_RUNTIME_DIR/Flimmerbox.lock"

"$app/Flimmerbox" &
first=$!
kill_at_exit "$first"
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
other_pid=$!
kill_at_exit "$other_pid"
other=$(wait_for_window "$other_pid") || fail "an instance with '=' in a parameter was refused"
close_window "$other"
answer_closing_dialog "$other_pid" || fail "no closing dialog"

# Without an INI file next to the program, no instance is refused.
mkdir -p "$X_SESSION_DIR/plain"
cp "$program" "$X_SESSION_DIR/plain/Flimmerbox"
"$X_SESSION_DIR/plain/Flimmerbox" &
kill_at_exit $!
wait_for_window $! >/dev/null || fail "an instance without INI was refused"
"$X_SESSION_DIR/plain/Flimmerbox" &
kill_at_exit $!
wait_for_window $! >/dev/null || fail "a second instance without INI was refused"

# The kernel drops the lock of a killed instance: no stale lock.
kill -9 "$first"
wait "$first" 2>/dev/null || true
"$app/Flimmerbox" &
again=$!
kill_at_exit "$again"
wait_for_window "$again" >/dev/null || fail "no new instance after the first was killed"
flock -n -E 9 "$lock" true && fail "the new instance holds no lock" || [[ $? == 9 ]]
kill -9 "$again"

# A second start raises the first and hands it its startup id, also with a runtime
# folder of 120 characters, where the socket needs an abstract address.
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
second_start_raises() {
  local first wid status=0
  "$app/Flimmerbox" &
  first=$!
  kill_at_exit "$first"
  wid=$(wait_for_window "$first") || fail "$1: the first instance opened no window"
  xdotool windowminimize --sync "$wid"
  DESKTOP_STARTUP_ID="second-start_TIME0" timeout 10 "$app/Flimmerbox" || status=$?
  [[ $status == 0 ]] || fail "$1: the second instance ended with $status"
  eventually is_active "$wid" || fail "$1: the first did not come to the front"
  [[ $(xprop -id "$wid" _NET_STARTUP_ID) == '_NET_STARTUP_ID(UTF8_STRING) = "second-start_TIME0"' ]] ||
    fail "$1: startup id $(xprop -id "$wid" _NET_STARTUP_ID)"
  kill -9 "$first"
  wait "$first" 2>/dev/null || true
}
long="$X_SESSION_DIR/runtime-$(printf 'r%.0s' $(seq 200))"
long=${long:0:120}
mkdir -m 700 "$long"
[[ ${#long} == 120 ]] || fail "the long runtime folder has ${#long} characters"
XDG_RUNTIME_DIR="$long" second_start_raises "runtime folder of 120 characters"
[[ -e "$long/Flimmerbox.socket" ]] && fail "a socket file where its path cannot be an address"

# A runtime folder that is a file: the lock goes to the private folder in /tmp.
fallback="/tmp/Flimmerbox-$(id -u)"
[[ -e "$fallback" ]] && made_fallback=0 || made_fallback=1
: >"$X_SESSION_DIR/not-a-folder"
XDG_RUNTIME_DIR="$X_SESSION_DIR/not-a-folder" second_start_raises "unusable runtime folder"
[[ -f "$fallback/Flimmerbox.lock" ]] || fail "no lock in $fallback"
[[ $made_fallback == 1 ]] && rm -rf "$fallback"
echo "single instance: passed"
