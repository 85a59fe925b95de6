#!/usr/bin/env bash
# The thousands separator comes from the user's numeric locale. The locales are
# compiled into a private folder (LOCPATH), so the test needs no change to the system.
set -euo pipefail
program=$1
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
# Runs the program with only the given locale variables set and compares its output.
check() {
  local expected=$1 got
  shift
  got=$(env -u LC_ALL -u LC_NUMERIC -u LC_CTYPE -u LC_MESSAGES -u LANG -u LANGUAGE LOCPATH="$locales" "$@" "$program")
  [[ "$got" == "$expected" ]] || { echo "FAIL: $* gives '$got', expected '$expected'" >&2; exit 1; }
  echo "$*: $got"
}
localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8"
localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8"
localedef -i de_CH -f UTF-8 "$locales/de_CH.UTF-8"
localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8"
localedef -i de_DE -f ISO-8859-1 "$locales/de_DE.ISO-8859-1"
localedef -i en_US -f ISO-8859-1 "$locales/en_US.ISO-8859-1"
localedef -i fr_FR -f ISO-8859-1 "$locales/fr_FR.ISO-8859-1"
# localedef writes U+202F as KOI8-R's no-break space, byte 0x9A (which is "š" in
# Windows-1252); it warns that it had to.
localedef -i ru_RU -f KOI8-R "$locales/ru_RU.KOI8-R" 2>/dev/null || [[ -d "$locales/ru_RU.KOI8-R" ]]
nbsp=$'1\xc2\xa0234\xc2\xa0567'  # U+00A0 between the groups

check "1.234.567" LC_ALL=de_DE.UTF-8
check "1,234,567" LC_ALL=en_US.UTF-8
check "1,234,567" LC_ALL=C           # no separator in the locale: ","
check "1’234’567" LC_ALL=de_CH.UTF-8  # U+2019, which Windows-1252 has as 0x92
check "1,234,567" LC_ALL=fr_FR.UTF-8  # U+202F narrow no-break space has no Windows-1252 form
check "1.234.567" LC_ALL=de_DE.ISO-8859-1
check "$nbsp" LC_ALL=fr_FR.ISO-8859-1   # Latin-1's no-break space, byte 0xA0
check "$nbsp" LC_ALL=ru_RU.KOI8-R       # read in its own code set, not as Windows-1252

# The numeric category decides, separator and code set alike, whatever the others say.
check "1’234’567" LC_NUMERIC=de_CH.UTF-8
check "1’234’567" LC_NUMERIC=de_CH.UTF-8 LC_CTYPE=en_US.ISO-8859-1
check "1’234’567" LC_NUMERIC=de_CH.UTF-8 LANG=de_DE.ISO-8859-1
check "1,234,567" LC_NUMERIC=en_US.UTF-8 LANG=de_DE.UTF-8
check "1.234.567" LC_NUMERIC=de_DE.ISO-8859-1 LC_CTYPE=de_CH.UTF-8
check "$nbsp" LC_NUMERIC=fr_FR.ISO-8859-1 LC_CTYPE=de_DE.UTF-8
check "1.234.567" LANG=de_DE.UTF-8
check "1.234.567" LANG=de_DE.UTF-8 LC_NUMERIC=                  # empty counts as unset
check "1’234’567" LC_ALL= LC_NUMERIC=de_CH.UTF-8 LC_CTYPE=en_US.ISO-8859-1
check "1.234.567" LC_ALL=de_DE.UTF-8 LC_NUMERIC=en_US.UTF-8
# A category naming a locale that is not installed falls back for itself alone.
check "1.234.567" LC_NUMERIC=de_DE.UTF-8 LC_CTYPE=xx_XX.UTF-8
check "1’234’567" LC_NUMERIC=de_CH.UTF-8 LANG=xx_XX.UTF-8
check "1,234,567" LC_NUMERIC=xx_XX.UTF-8 LANG=de_DE.UTF-8
