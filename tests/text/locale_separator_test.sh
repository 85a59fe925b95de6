#!/usr/bin/env bash
# The thousands separator comes from the user's locale. The locales are compiled into
# a private folder (LOCPATH), so the test needs no change to the system.
set -euo pipefail
program=$1
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
check() {
  local locale=$1 expected=$2 got
  got=$(LOCPATH="$locales" LC_ALL="$locale" "$program")
  [[ "$got" == "$expected" ]] || { echo "FAIL: $locale gives '$got', expected '$expected'" >&2; exit 1; }
  echo "$locale: $got"
}
localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8"
localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
localedef -i de_CH -f UTF-8 "$locales/de_CH.UTF-8"
localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8"
check de_DE.UTF-8 "1.234.567"
check en_US.UTF-8 "1,234,567"
check C "1,234,567"          # no separator in the locale: ","
check de_CH.UTF-8 "1’234’567"  # U+2019, which Windows-1252 has as 0x92
check fr_FR.UTF-8 "1,234,567"  # U+202F narrow no-break space has no Windows-1252 form
