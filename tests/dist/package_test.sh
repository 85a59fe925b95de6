#!/usr/bin/env bash
# The Debian package as `make package` builds it: its name, dependencies worked out
# from the linked libraries, the recommended helpers (xdg-open, Qt's Wayland plugin),
# the same files `cmake --install` puts in place, a stripped program that still
# starts, and no lintian error or warning.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
deb="$work/out/flimmerbox_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); made: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == flimmerbox && $(field Version) == "$version" ]] || fail "package $(field Package) $(field Version)"
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done

recommends=$(tr ',' '\n' <<<"$(field Recommends)" | awk '{ print $1 }')
for package in xdg-utils qt6-wayland; do
  grep -qxF "$package" <<<"$recommends" || fail "Recommends lacks $package: $(field Recommends)"
done

# The package holds what the install rules install, nothing more or less.
DESTDIR="$work/installed" cmake --install "$build" --prefix /usr >/dev/null
diff <(cd "$work/installed" && find . -type f | sort) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort) ||
  fail "package contents differ from the installed files (< installed, > package)"

# The packaged program is stripped and still passes its own start-up checks: it
# keeps running (timeout's 124) instead of ending with 2.
dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/bin/flimmerbox"
file "$program" | grep -q ', stripped' || fail "not stripped: $(file "$program")"
mkdir -p "$work/home/.config" "$work/runtime"
chmod 700 "$work/runtime"
status=0
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
  timeout 3 "$program" >/dev/null 2>&1 || status=$?
[[ $status == 124 ]] || fail "the packaged program ended with $status"

lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
echo "package: passed"
