#!/usr/bin/env bash
# The installed program under Xvfb, started by an ordinary user for whom its folder
# is not writable: the window's class is the desktop entry's StartupWMClass, the
# window carries the 32 x 32 icon, and the settings land in the configuration folder.
#   installed_window_test.sh BUILD_DIR APPLICATION_ID
set -euo pipefail
build=$1 id=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
pid=""
cleanup() { [[ -n $pid ]] && kill -9 "$pid" 2>/dev/null || true; stop_x_session; }
trap cleanup EXIT

root="$X_SESSION_DIR/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
program="$root/usr/bin/flimmerbox"
desktop="$root/usr/share/applications/$id.desktop"

# The user's own folders. Root writes anywhere, so root runs the program as nobody;
# anyone else simply cannot write into the installed tree once it is read-only.
user="$X_SESSION_DIR/user"
mkdir -p "$user/home/.config" "$user/runtime"
chmod 700 "$user/runtime"
as_user=()
if [[ $(id -u) == 0 ]]; then
  chmod 755 "$X_SESSION_DIR"
  chown -R nobody: "$user"
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
else
  chmod -R a-w "$root"
fi
config="$user/home/.config"
HOME="$user/home" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$user/runtime" "${as_user[@]}" "$program" &
pid=$!
wid=$(wait_for_window "$pid") || fail "the installed program opened no window"

# WM_CLASS holds the instance and the class; a launcher matches either against
# StartupWMClass.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n $wm_class ]] || fail "the desktop entry has no StartupWMClass"
actual=$(xprop -id "$wid" WM_CLASS)
[[ $actual == "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ]] ||
  fail "window class $actual, desktop entry StartupWMClass=$wm_class"

# _NET_WM_ICON: width, height, then one ARGB value per pixel; the program's icon
# is 32 x 32 and not a single colour.
read -r -a icon <<<"$(xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/,//g')"
[[ ${icon[0]:-} == 32 && ${icon[1]:-} == 32 ]] || fail "window icon: ${icon[*]:0:2}"
(( ${#icon[@]} >= 2 + 32 * 32 )) || fail "window icon has ${#icon[@]} values"
colours=$(printf '%s\n' "${icon[@]:2:1024}" | sort -u | wc -l)
(( colours > 2 )) || fail "window icon has $colours colours"

# One key, then closed as from the title bar: the setting is stored in the
# configuration folder, and nothing is written next to the program.
xdotool windowactivate --sync "$wid" key --window "$wid" space
close_window "$wid"
answer_closing_dialog "$pid" || fail "no closing dialog"
modus() { [[ -f "$config/Flimmerbox.ini" ]] && grep -q $'^modus=1\r$' "$config/Flimmerbox.ini"; }
eventually modus || fail "no modus=1 in $config/Flimmerbox.ini"
[[ -z $(ls -A "$root/usr/bin" | grep -vx flimmerbox) ]] || fail "files next to the program: $(ls "$root/usr/bin")"
echo "installed window: passed"
