#!/usr/bin/env bash
# The real program as a native Wayland client of a private weston.
# Headless, without any X server: the window maps with its app id and title and the
# cloud turns. In weston's X11 window, driven with xdotool: a key changes the picture,
# the close box brings the closing dialog, Alt+E ends the program with code 0 and the
# settings are written: the size weston shows, and no position, as Wayland tells none.
# A stored position stays as it was, the stored size is restored, and a second start
# hands over to the first and ends with code 0. Nothing is printed on the way.
set -euo pipefail
program=$1
expected_title=$2
source "$(dirname "$0")/../../tools/westonsession.sh"
app_id=org.example.Flimmerbox
dialog_title='Vielen Dank*'

differ() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) != 0 ]]; }
size_of() { local c=($1); echo "$((c[2] - c[0]))x$((c[3] - c[1]))"; }
app_of() { local c=($1); echo "${c[4]}"; }
key_of() { awk -F= -v k="$1" '$1 == k { sub(/\r$/, "", $2); print $2 }' "$ini"; }
# With KEEP_SHOTS=folder, the screenshots checked are kept there.
keep_shot() { [[ -z ${KEEP_SHOTS:-} ]] || screenshot "$KEEP_SHOTS/$(basename "$1")"; }
quiet() { [[ ! -s "$1" ]] || fail "the program printed: $(cat "$1")"; }

# start_on_wayland WHY: starts the program, its output kept, and waits for its window.
start_on_wayland() {
  output="$X_SESSION_DIR/output.$RANDOM"
  "$app/Flimmerbox" >"$output" 2>&1 &
  pid=$!
  kill_at_exit "$pid"
  window=$(wait_for_toplevel "$pid" "$expected_title") || fail "$1"
}

# --- Headless: no X server, no input.
start_weston headless
use_private_home
app=$(dirname "$(private_copy "$program")")
start_on_wayland "no window with the title '$expected_title' (windows: $(scene_graph | grep toplevel || true))"
[[ $(app_of "$window") == "$app_id" ]] || fail "app id '$(app_of "$window")', expected '$app_id'"
turning() { window_shot "$pid" "$X_SESSION_DIR/a.png" && sleep 0.2 && window_shot "$pid" "$X_SESSION_DIR/b.png" &&
  differ "$X_SESSION_DIR/a.png" "$X_SESSION_DIR/b.png"; }
eventually turning || fail "two screenshots of the window are the same"
lit=$(lit_share "$X_SESSION_DIR/b.png")
awk -v v="$lit" 'BEGIN { exit !(v > 0.005 && v < 0.6) }' || fail "the window shows no points on black: $lit"
[[ -z ${KEEP_SHOTS:-} ]] || cp "$X_SESSION_DIR/b.png" "$KEEP_SHOTS/turning.png"
quiet "$output"
stop_weston

# --- weston's X11 window in Xvfb: keys and clicks.
start_weston x11
use_private_home
app=$(dirname "$(private_copy "$program")")
ini="$app/Flimmerbox.ini"

# end_through_close_box: the close box of Qt's title bar, then Alt+E in the dialog.
# Sets shown to the window's size as weston showed it at the click.
end_through_close_box() {
  local corners=($(toplevel "$pid" "$expected_title"))
  # The close box sits 17 pixels in from the right edge, 14 down from the top.
  click_at "$((corners[2] - 17))" "$((corners[1] + 14))"
  wait_for_toplevel "$pid" "$dialog_title" >/dev/null || fail "no closing dialog after a click on the close box"
  # The settings are written before the dialog shows; the window is still there.
  shown=$(size_of "$(toplevel "$pid" "$expected_title")")
  keep_shot "$X_SESSION_DIR/closing.png"
  # weston gives the new dialog the keyboard in its own time: Alt+E again until it ends.
  for _ in $(seq 20); do
    key alt+e
    for _ in $(seq 5); do kill -0 "$pid" 2>/dev/null && sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
  done
  program_ended "Alt+E did not end the program ($1)"
}

# First run, no settings: "g" twice shows the reds alone.
start_on_wayland "no window in weston's X11 window"
reds() { window_shot "$pid" "$X_SESSION_DIR/reds.png" && red_only "$X_SESSION_DIR/reds.png"; }
reds && fail "reds alone before any key"
key g g
eventually reds || fail "two presses of g did not turn the points red"
[[ -z ${KEEP_SHOTS:-} ]] || cp "$X_SESSION_DIR/reds.png" "$KEEP_SHOTS/reds.png"
end_through_close_box "first run"
[[ -f $ini ]] || fail "no settings file written"
[[ $(key_of grau) == 2 ]] || fail "colouring not stored: $(tr '\r\n' '  ' <"$ini")"
[[ "$(key_of Breite)x$(key_of Hoehe)" == "$shown" ]] ||
  fail "stored size $(key_of Breite)x$(key_of Hoehe), weston showed $shown"
[[ -z $(key_of VonOben)$(key_of Links) ]] || fail "a position was stored that nobody knows: $(tr '\r\n' '  ' <"$ini")"
quiet "$output"

# A position stored under X11 and another size: the size is restored, the position
# stays in the file as it was.
printf '[Fenstermainform]\r\nVonOben=345\r\nLinks=678\r\nHoehe=420\r\nBreite=530\r\n' >"$ini"
start_on_wayland "no window with stored settings"
restored() { [[ $(size_of "$(toplevel "$pid")") == 530x420 ]]; }
eventually restored || fail "window of $(size_of "$(toplevel "$pid")"), stored 530x420"

# The settings file next to the program makes it the only instance: a second start
# hands over with the launcher's token and ends with code 0.
status=0
XDG_ACTIVATION_TOKEN=second-start timeout 20 "$app/Flimmerbox" >"$X_SESSION_DIR/second.txt" 2>&1 || status=$?
[[ $status == 0 ]] || fail "the second start ended with $status"
quiet "$X_SESSION_DIR/second.txt"
kill -0 "$pid" || fail "the first instance ended"

end_through_close_box "after the second start"
[[ "$(key_of VonOben) $(key_of Links) $(key_of Breite)x$(key_of Hoehe)" == "345 678 530x420" ]] ||
  fail "stored placement changed: $(tr '\r\n' '  ' <"$ini")"
quiet "$output"
echo "e2e wayland: passed"
