#!/usr/bin/env bash
# The Windows build reads the thousands separator from the user's locale, which Wine
# takes from LC_ALL: "." in German, "," in English, "’" (U+2019, 0x92 in Windows-1252)
# in Swiss German. The program prints 1234567 grouped, as UTF-8.
set -euo pipefail
session=$1 prefix=$2 program=$3
check() {
  local locale=$1 expected=$2 got
  got=$(bash "$session" run "$prefix" LC_ALL="$locale" "$program" | tr -d '\r')
  [[ "$got" == "$expected" ]] || { echo "FAIL: LC_ALL=$locale gives '$got', expected '$expected'" >&2; exit 1; }
  echo "LC_ALL=$locale: $got"
}
check de_DE.UTF-8 "1.234.567"
check en_US.UTF-8 "1,234,567"
check de_CH.UTF-8 "1’234’567"
