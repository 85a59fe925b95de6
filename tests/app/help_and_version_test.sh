#!/usr/bin/env bash
# "--help" and "--version" are answered on standard output with exit code 0, without a
# display and before anything else: no lock, no probe file, no log, no settings. A start
# with "/L" alone, in the same folders, shows that each of these would be seen.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/app" "$work/home/.config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/app/flimmerbox"
# A settings file next to the program puts the single-instance rule in force; a file of
# the probe's name would be replaced and deleted by a probe of the folder.
printf '[ini]\r\nmodus=3\r\n' >"$work/app/Flimmerbox.ini"
echo "not a probe" >"$work/app/test.\$\$\$"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8

untouched() {
  [[ -z "$(ls -A "$work/runtime")" ]] || fail "$1: the runtime folder holds $(ls -A "$work/runtime")"
  [[ $(cat "$work/app/test.\$\$\$") == "not a probe" ]] || fail "$1: the program folder was probed"
  [[ -z "$(find "$work" -name '*.log')" ]] || fail "$1: a log was written: $(find "$work" -name '*.log')"
  [[ -z "$(ls -A "$work/home/.config")" ]] || fail "$1: the configuration folder holds $(ls -A "$work/home/.config")"
  [[ "$(cat "$work/app/Flimmerbox.ini")" == $'[ini]\r\nmodus=3\r' ]] || fail "$1: the settings file changed"
}

ask() {  # ask EXPECTED-FIRST-LINE PARAMETERS...: without a display, then on Qt's offscreen platform
  local expected=$1 platform status out
  shift
  for platform in "" offscreen; do
    status=0
    out=$(env ${platform:+QT_QPA_PLATFORM=$platform} timeout 10 "$work/app/flimmerbox" "$@" 2>"$work/err") ||
      status=$?
    [[ $status == 0 ]] || fail "$* (platform '${platform}'): exit code $status: $(cat "$work/err")"
    [[ ! -s "$work/err" ]] || fail "$*: wrote to standard error: $(cat "$work/err")"
    [[ $(head -n 1 <<<"$out") == "$expected" ]] || fail "$*: first line '$(head -n 1 <<<"$out")'"
    untouched "$*"
  done
  printf '%s\n' "$out"
}

[[ $(ask "Flimmerbox 1.1" --version) == "Flimmerbox 1.1" ]] || fail "--version printed more than its line"
ask "Flimmerbox 1.1" "x=1" --version /L >/dev/null
usage=$(ask "Aufruf: flimmerbox [/L] [Parameter ...]" --help)
for line in "/L" "--version" "Leertaste oder Mausklick" "n"$'\xc3\xa4'"chste F"$'\xc3\xa4'"rbung" "Flimmerbox.ini"; do
  grep -qF -- "$line" <<<"$usage" || fail "the usage lacks '$line': $usage"
done
for key in g l p m f; do
  grep -qE "^  $key +" <<<"$usage" || fail "the usage lacks the key $key: $usage"
done
ask "Aufruf: flimmerbox [/L] [Parameter ...]" /L --help >/dev/null

# Output that cannot be written is no answer.
status=0
"$work/app/flimmerbox" --help >/dev/full 2>/dev/null || status=$?
[[ $status != 0 ]] || fail "--help into a full device ended with code 0"

# The same folders, a start with "/L" alone: the probe, the log and the lock are seen.
# It probes and locks at once, then names the log in a message; asked to end (SIGTERM),
# it ends that message and writes the log on its way out.
QT_QPA_PLATFORM=offscreen "$work/app/flimmerbox" /L >/dev/null 2>&1 &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
started() { [[ ! -e "$work/app/test.\$\$\$" && -n "$(ls -A "$work/runtime")" ]]; }
for _ in $(seq 100); do started && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -TERM "$pid" 2>/dev/null || true
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
[[ ! -e "$work/app/test.\$\$\$" ]] || fail "a start with /L alone left the probe's file: the check sees nothing"
[[ -n "$(find "$work" -name '*.log')" ]] || fail "a start with /L alone wrote no log: the check sees nothing"
[[ -n "$(ls -A "$work/runtime")" ]] || fail "a start with /L alone left no lock: the check sees nothing"
echo "help and version: passed"
