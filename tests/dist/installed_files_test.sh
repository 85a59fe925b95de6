#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR: exactly the expected files, a desktop
# entry and metadata that their validators accept and that name the installed
# program and icon, icons scaled without blurring, a manual page man renders
# without warnings.
#   installed_files_test.sh BUILD_DIR APPLICATION_ID VERSION ICON_SOURCE
set -euo pipefail
build=$1 id=$2 version=$3 icon_source=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"
sizes=(16 22 24 32 48 64 128 256)

# Exactly these files, nothing missing, nothing else.
expected=(
  usr/bin/flimmerbox
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man6/flimmerbox.6.gz
  usr/share/doc/flimmerbox/copyright
  usr/share/doc/flimmerbox/changelog.gz
)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "installed files differ from the expected ones (< expected, > installed)"
[[ -x "$root/usr/bin/flimmerbox" ]] || fail "the program is not executable"

# Desktop entry: valid without any remark, and naming what was installed.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
key() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(key Exec) == flimmerbox ]] || fail "Exec is '$(key Exec)', not the installed program"
[[ $(key Icon) == "$id" ]] || fail "Icon is '$(key Icon)', not the installed icon"
[[ $(key Type) == Application && $(key Terminal) == false ]] || fail "not a graphical application entry"
for field in 'Name' 'Name\[de\]' 'Comment' 'Comment\[de\]'; do
  [[ -n $(key "$field") ]] || fail "desktop entry has no $field"
done
[[ $(key 'Comment\[de\]') != "$(key Comment)" ]] || fail "the German comment is the English one"

# Metadata: no errors or warnings, and tied to the entry and the program.
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
grep -E '^[EW]:' <<<"$report" && fail "appstreamcli validate reports errors or warnings"
grep -q "<id>$id</id>" "$metainfo" || fail "metadata id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metadata launches no $id.desktop"
grep -q '<binary>flimmerbox</binary>' "$metainfo" || fail "metadata does not provide the program"
grep -q '<description>' "$metainfo" && grep -q '<p xml:lang="de">' "$metainfo" || fail "no German description"
grep -q '<screenshot type="default">' "$metainfo" || fail "no screenshot"

# Manual page: man renders it without a single warning (as lintian runs it).
page="$share/man/man6/flimmerbox.6.gz"
rendered=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>"$work/man.err" >/dev/null; echo $?)
[[ $rendered == 0 && ! -s "$work/man.err" ]] || fail "man: $(cat "$work/man.err")"
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null)
for topic in '/L' 'KEYS' 'SINGLE INSTANCE' 'FILES' 'EXIT STATUS' 'Flimmerbox.ini' 'Flimmerbox.log'; do
  grep -qF -- "$topic" <<<"$text" || fail "manual page says nothing of $topic"
done

# Icons: each one the original sampled at pixel centres (ImageMagick's point filter),
# so no pixel is a blend of two.
for size in "${sizes[@]}"; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || fail "$icon is $(identify -format '%wx%h' "$icon")"
  convert "$icon_source" -filter point -resize "${size}x${size}" "$work/expected.png"
  differing=$(compare -metric AE "$work/expected.png" "$icon" null: 2>&1) || true
  [[ $differing == 0 ]] || fail "${size}px icon: $differing pixels differ from nearest-neighbour scaling"
done

# The package's documents: the changelog's newest entry is this version.
[[ -s "$share/doc/flimmerbox/copyright" ]] || fail "empty copyright file"
newest=$(zcat "$share/doc/flimmerbox/changelog.gz" | head -n 1)
[[ $newest == "flimmerbox ($version) "* ]] || fail "changelog starts with '$newest', not version $version"
echo "installed files: passed"
