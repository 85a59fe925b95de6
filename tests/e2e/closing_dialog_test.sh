#!/usr/bin/env bash
# The exit flow of the real program under Xvfb with openbox: closing the main window
# (close box, Alt+F4) stores the settings and then shows the closing dialog, while the
# picture behind it goes on moving; the online button hands the product page to the
# default browser and the program keeps running; the dialog ends the program with
# code 0; a read-only settings file gives its warning before the dialog.
#   closing_dialog_test.sh PROGRAM PRODUCT_PAGE_URL
set -euo pipefail
program=$1
url=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
app=$(dirname "$(private_copy "$program")")
ini="$app/Flimmerbox.ini"
shots="$X_SESSION_DIR/shots"
mkdir -p "$shots"

# The default browser of the private home, through its XDG settings: a stub that notes
# every address it is given.
opened="$X_SESSION_DIR/opened"
: >"$opened"
stub="$X_SESSION_DIR/stub-browser"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$opened" >"$stub"
chmod +x "$stub"
mkdir -p "$HOME/.local/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Stub browser\nExec=%s %%u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n' \
  "$stub" >"$HOME/.local/share/applications/stub-browser.desktop"
printf '[Default Applications]\nx-scheme-handler/http=stub-browser.desktop\nx-scheme-handler/https=stub-browser.desktop\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"
export XDG_DATA_HOME="$HOME/.local/share"
unset BROWSER XDG_CURRENT_DESKTOP

start() {
  start_program "no window" "$app/Flimmerbox"
  xdotool windowactivate --sync "$wid"
}
ended() { program_ended "the program still runs after the dialog ended"; }
key() { awk -F= -v k="$1" '$1 == k { sub(/\r$/, "", $2); print $2 }' "$ini"; }
visible() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
differ() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) != 0 ]]; }
moving() { import -window "$wid" "$shots/a.png" && sleep 0.2 && import -window "$wid" "$shots/b.png" && differ "$shots/a.png" "$shots/b.png"; }
# The dialog's outer rectangle, frame included: centred on the 1024 x 768 screen, with a
# client area of 256 x 67.
centred() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$dialog" | awk '/Absolute upper-left [XY]|Width:|Height:/ { printf "%s ", $NF } END { print "" }')
  [[ $w == 256 && $h == 67 ]] || return 1
  IFS=, read -r left right top bottom < <(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n "$left" ]] || return 1
  (( x - left == (1024 - (w + left + right)) / 2 && y - top == (768 - (h + top + bottom)) / 2 ))
}

# First run: the close box. A space first, so that the stored mode shows the settings
# were written when the dialog came.
start
xdotool key --window "$wid" space
sleep 0.3
close_window "$wid"
dialog=$(closing_dialog "$pid") || fail "no closing dialog after the close box"
[[ $(key modus) == 1 ]] || fail "settings not stored before the dialog: $(tr '\r\n' '  ' <"$ini" 2>/dev/null)"
visible "$wid" || fail "the main window left the screen while the dialog is open"
eventually moving || fail "the picture behind the dialog stands still"
eventually centred || fail "dialog not centred with a 256 x 67 client area: $(xwininfo -id "$dialog" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
# A second close request for the main window changes nothing while the dialog is open.
stored=$(cat "$ini")
close_window "$wid"
sleep 0.5
visible "$dialog" && visible "$wid" || fail "a second close request ended the dialog or the window"
[[ "$(cat "$ini")" == "$stored" ]] || fail "a second close request stored the settings again"

# The online button: the page opens in the default browser; the dialog and the program stay.
focus_window "$dialog"
xdotool mousemove --window "$dialog" 64 46 click 1
eventually grep -qxF "$url" "$opened" || fail "the browser got '$(cat "$opened")', expected '$url'"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended after the online button"
visible "$dialog" || fail "the dialog closed after the online button"
# "Ende" with the mouse ends the program.
xdotool mousemove --window "$dialog" 188 46 click 1
ended

# Second run: another space, Alt+F4 on the main window, then Return right away ends
# the program.
start
xdotool key --window "$wid" space
sleep 0.3
xdotool key --clearmodifiers alt+F4
dialog=$(closing_dialog "$pid") || fail "no closing dialog after Alt+F4"
[[ $(key modus) == 2 ]] || fail "settings not stored before the dialog after Alt+F4: $(tr '\r\n' '  ' <"$ini")"
answer_closing_dialog "$pid"
ended
[[ $(wc -l <"$opened") == 1 ]] || fail "the browser was started again: $(cat "$opened")"

# Third run: a read-only settings file. Its warning comes first, without the dialog;
# once it is answered, the dialog; Alt+F4 on the dialog ends the program.
chmod 444 "$ini"
start
close_window "$wid"
warning=$(wait_for_window "$pid" '^Warnung$') || fail "no read-only warning"
[[ -z $(xdotool search --all --onlyvisible --pid "$pid" --name '^Vielen Dank' 2>/dev/null) ]] ||
  fail "the closing dialog came before the warning was answered"
focus_window "$warning"
xdotool key --clearmodifiers Return
dialog=$(closing_dialog "$pid") || fail "no closing dialog after the warning"
focus_window "$dialog"
xdotool key --clearmodifiers alt+F4
ended
echo "closing dialog: passed"
