#!/usr/bin/env bash
# The real program asked by the system to end, under Xvfb with openbox: SIGTERM (as
# logging out sends), SIGHUP and SIGINT each store this run's placement and settings as
# closing does, show no dialog, release the single-instance lock and end with code 0,
# also while the closing dialog is up or a message at start-up waits for an answer. A
# second request while the first is handled ends the program at once, and the settings
# file stays whole.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
app=$(dirname "$(private_copy "$program")")
ini="$app/Flimmerbox.ini"
lock="$XDG_RUNTIME_DIR/Flimmerbox.lock"

key() { awk -F= -v k="$1" '$1 == k { sub(/\r$/, "", $2); print $2 }' "$ini"; }
# A script's background jobs start with SIGINT ignored, and the program leaves a signal
# ignored from the start as it is (nohup): give it back its default.
start() {
  start_program "no window" env --default-signal=INT "$app/Flimmerbox"
  xdotool windowactivate --sync "$wid"
}
# resized_to WIDTH HEIGHT: asks for that size and tells whether the window has it (the
# window's own placement at start-up may still come after the first request).
resized_to() {
  xdotool windowsize --sync "$wid" "$1" "$2"
  sleep 0.1
  [[ $(xwininfo -id "$wid" | awk '/Width:|Height:/ { printf "%s ", $NF }') == "$1 $2 " ]]
}
# ended_by SIGNAL: the program ends by itself with code 0 (a dialog would hold it up)
# and has released its lock.
ended_by() {
  program_ended "the program still runs after SIG$1"
  flock -n "$lock" true || fail "SIG$1: the lock is still held"
}

# A settings file next to the program: the single-instance rule applies and its lock
# must be released at the end.
: >"$ini"
for signal in TERM HUP INT; do
  rm -f "$ini" && : >"$ini"
  start
  eventually resized_to 420 330 || fail "the window could not be resized"
  xdotool key --window "$wid" g l space
  sleep 0.3
  kill -"$signal" "$pid"
  ended_by "$signal"
  [[ $(key grau) == 1 && $(key linien) == 1 && $(key modus) == 1 ]] ||
    fail "SIG$signal: settings not stored: $(tr '\r\n' '  ' <"$ini")"
  [[ $(key Breite) -ge 420 && $(key Hoehe) -ge 330 ]] || fail "SIG$signal: placement not stored: $(tr '\r\n' '  ' <"$ini")"
done

# While the closing dialog is up: the settings are stored already; the program ends.
start
xdotool key --window "$wid" g
close_window "$wid"
closing_dialog "$pid" >/dev/null || fail "no closing dialog"
kill -TERM "$pid"
ended_by TERM
[[ $(key grau) == 2 ]] || fail "closing did not store the settings: $(tr '\r\n' '  ' <"$ini")"

# While the message about an unreadable settings file waits at start-up.
mv "$ini" "$ini.kept"
mkdir "$ini"
"$app/Flimmerbox" &
pid=$!
kill_at_exit "$pid"
wait_for_window "$pid" '^Flimmerbox' >/dev/null || fail "no message about the settings file"
kill -TERM "$pid"
program_ended "the program still runs after SIGTERM during the message"
rmdir "$ini"
mv "$ini.kept" "$ini"

# A second request while the first is handled ends the program at once, by that signal.
# Both may be pending together; the lower-numbered one (SIGINT) is then delivered first.
before=$(cat "$ini")
start
xdotool key --window "$wid" g
kill -TERM "$pid"
kill -INT "$pid"
status=0
wait_for_exit "$pid" || status=$?
[[ $status == $((128 + 2)) || $status == $((128 + 15)) ]] ||
  fail "after a second request: exit status $status, not ended by the signal"
now=$(cat "$ini")
[[ $now == "$before" || $(key grau) == 3 ]] || fail "the settings file is broken: $(tr '\r\n' '  ' <"$ini")"
echo "termination: passed"
