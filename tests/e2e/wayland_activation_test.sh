#!/usr/bin/env bash
# A second start brings the running instance's window to the front under sway, a
# Wayland compositor that offers activation (xdg-activation-v1): with the token a
# launcher asked for, the first window takes the focus from another one; without a
# token the focus stays. sway runs headless in a runtime folder of its own; it refuses
# to run as root, so it and the programs run as nobody.
#   wayland_activation_test.sh PROGRAM TOKEN_TOOL
set -euo pipefail
program=$1
token_tool=$2
source "$(dirname "$0")/../../tools/xsession.sh"  # fail

dir=$(mktemp -d)
chmod 711 "$dir"  # nobody passes through to its own folders
runtime=$(mktemp -d "$dir/runtime.XXXXXX")
mkdir -p "$dir/home/.config" "$dir/app"
cp "$program" "$dir/app/Flimmerbox"
cp "$token_tool" "$dir/activation_token"
: >"$dir/app/Flimmerbox.ini"  # next to the program: one instance only
chown -R nobody:nogroup "$runtime" "$dir/home" "$dir/app"
chmod 700 "$runtime"
printf 'xwayland disable\nfocus_on_window_activation focus\n' >"$dir/sway.conf"
chmod 644 "$dir/sway.conf"

pids=()
sway_pid=""
stop() {
  local pid children=""
  for pid in ${pids[@]+"${pids[@]}"}; do
    kill -9 "$pid" 2>/dev/null || continue
    wait "$pid" 2>/dev/null || true  # reaped here, so that bash does not report it
  done
  if [[ -n $sway_pid ]]; then
    children=$(pgrep -P "$sway_pid" || true)
    kill "$sway_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$sway_pid" 2>/dev/null || break; sleep 0.1; done
    for pid in "$sway_pid" $children; do kill -9 "$pid" 2>/dev/null || true; done
  fi
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT

# The command that runs what follows it as nobody, in the session's environment.
# setpriv and env replace themselves with the command, so a command started in the
# background with it keeps the id $! names.
nobody() {
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=wayland)
  [[ -z ${WAYLAND_SOCKET_NAME:-} ]] || as_nobody+=(WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME")
  [[ -z ${SWAY_IPC:-} ]] || as_nobody+=(SWAYSOCK="$SWAY_IPC")
}
nobody
# within SECONDS COMMAND...: retries the command every tenth of a second.
within() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
focused_pid() {
  "${as_nobody[@]}" swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("focused") and node.get("pid"):
        print(node["pid"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
has_focus() { [[ $(focused_pid 2>/dev/null) == "$1" ]]; }

"${as_nobody[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$dir/sway.conf" </dev/null >"$dir/sway.log" 2>&1 &
sway_pid=$!
sway_ready() {
  SWAY_IPC=$(ls "$runtime"/sway-ipc.*."$sway_pid".sock 2>/dev/null | head -n 1)
  WAYLAND_SOCKET_NAME=$(cd "$runtime" && ls wayland-* 2>/dev/null | grep -v '\.lock$' | head -n 1)
  [[ -n $SWAY_IPC && -n $WAYLAND_SOCKET_NAME ]] || return 1
  nobody
  "${as_nobody[@]}" swaymsg -t get_version >/dev/null 2>&1
}
within 30 sway_ready || fail "sway did not start: $(cat "$dir/sway.log")"

start() {
  "${as_nobody[@]}" "$dir/app/Flimmerbox" "$@" >>"$dir/output.txt" 2>&1 &
  pids+=($!)
  started=$!
}
# The first instance, then another one (a parameter with "=" lifts the rule), which
# takes the focus as it opens.
start
first=$started
within 30 has_focus "$first" || fail "the first instance's window never had the focus"
start x=1
other=$started
within 30 has_focus "$other" || fail "the other window never took the focus"

second_start() {
  local status=0
  "${as_nobody[@]}" ${1:+XDG_ACTIVATION_TOKEN=$1} timeout 20 "$dir/app/Flimmerbox" >>"$dir/output.txt" 2>&1 || status=$?
  [[ $status == 0 ]] || fail "a second start ended with $status"
}

# Without a token sway is not asked: the focus stays. (The first instance has answered
# before the second start ends; a moment more for sway.)
second_start ""
sleep 1
has_focus "$other" || fail "a second start without a token moved the focus to $(focused_pid)"

# With a token from sway, as a launcher would pass it, the first window comes forward.
status=0
token=$("${as_nobody[@]}" "$dir/activation_token" org.example.Flimmerbox) || status=$?
[[ $status == 0 && -n $token ]] || fail "no activation token from sway (status $status)"
second_start "$token"
within 20 has_focus "$first" || fail "the first window did not come to the front: focus on $(focused_pid)"
kill -0 "$first" || fail "the first instance ended"
[[ ! -s "$dir/output.txt" ]] || fail "the program printed: $(cat "$dir/output.txt")"
echo "e2e wayland activation: passed"
