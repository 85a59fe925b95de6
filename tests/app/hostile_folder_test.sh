#!/usr/bin/env bash
# The real program under Xvfb, started from a program folder named in Cyrillic: it
# keeps its settings in that very folder, reads them back from there, and the
# single-instance rule holds for it. A named pipe called test.$$$ beside it does not
# stop the start: the folder then counts as not writable, and the settings go to the
# configuration folder.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home

app="$X_SESSION_DIR/Программа"
mkdir -p "$app"
cp "$program" "$app/Flimmerbox"
ini="$app/Flimmerbox.ini"

start() { start_program "$1" "$app/Flimmerbox"; }
stop() { end_program; }

start "no window from the Cyrillic folder"
stop
[[ -f "$ini" ]] || fail "no settings file in the program folder: $(ls -A "$app" "$XDG_CONFIG_HOME")"
grep -q $'^\\[Fenstermainform\\]\r$' "$ini" || fail "settings in the program folder: $(cat -A "$ini")"
[[ ! -e "$XDG_CONFIG_HOME/Flimmerbox.ini" ]] || fail "the settings went to the configuration folder"

# The settings are read from there too: a value put into the file survives a run.
sed -i 's/^modus=.*/modus=3\r/' "$ini"
start "no second window"
# With the settings file beside the program, a second start only brings it forward.
status=0
timeout 10 "$app/Flimmerbox" || status=$?
[[ $status == 0 ]] || fail "the second instance ended with $status"
kill -0 "$pid" || fail "the first instance ended"
[[ $(xdotool search --onlyvisible --name Flimmerbox | wc -l) == 1 ]] || fail "a second window opened"
stop
grep -q $'^modus=3\r$' "$ini" || fail "modus not read back from the program folder: $(cat -A "$ini")"

# A named pipe as probe file: the start goes on at once, the pipe stays, and the
# settings go to the next candidate, the configuration folder.
rm "$ini"
mkfifo "$app/test.\$\$\$"
start "a named pipe test.\$\$\$ stopped the start"
stop
[[ -p "$app/test.\$\$\$" ]] || fail "the named pipe was removed"
[[ -f "$XDG_CONFIG_HOME/Flimmerbox.ini" && ! -e "$ini" ]] || fail "settings not in the configuration folder"
echo "hostile folder: passed"
