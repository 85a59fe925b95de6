#!/usr/bin/env bash
# The portable zip holds the program alone, in a folder of its own, byte for byte as
# it was built.
#   portable_zip_test.sh ZIP PROGRAM
set -euo pipefail
zip=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
entries=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip") ||
  fail "no zip to read at $zip"
[[ $entries == "Flimmerbox/"$'\n'"Flimmerbox/Flimmerbox.exe" || $entries == "Flimmerbox/Flimmerbox.exe" ]] ||
  fail "the zip holds:
$entries"
python3 -m zipfile -e "$zip" "$work"
cmp -s "$program" "$work/Flimmerbox/Flimmerbox.exe" || fail "the zip's program is not the one built"
echo "passed: $(echo $entries)"
