#!/usr/bin/env bash
# A copy of the program with one byte of a protected text changed ends at once with
# exit code 2; an unchanged copy starts normally.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*" >&2; exit 1; }

run() {  # runs a copy for at most 3 seconds; prints its exit code (124: still running)
  local status=0
  timeout 3 "$1" >/dev/null 2>&1 || status=$?
  echo "$status"
}

cp "$program" "$work/unchanged"
[[ $(run "$work/unchanged") == 124 ]] || fail "the unchanged copy did not keep running"

for marker in FBXTXT1 FBXTXT2; do
  offsets=$(grep -obUa "$marker" "$program" | cut -d: -f1)
  [[ $(wc -w <<<"$offsets") == 1 ]] || fail "$marker found $(wc -w <<<"$offsets") times"
  position=$((offsets + 8 + 5))  # a byte inside the protected text behind the marker
  cp "$program" "$work/changed"
  byte=$(od -An -tu1 -j "$position" -N1 "$program" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ 0x20)))" | dd of="$work/changed" bs=1 seek="$position" conv=notrunc status=none
  cmp -s "$program" "$work/changed" && fail "the copy was not changed"
  status=$(run "$work/changed")
  [[ $status == 2 ]] || fail "changed $marker: exit code $status, expected 2"
  echo "changed $marker: exit code 2"
done
