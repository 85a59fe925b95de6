#!/usr/bin/env bash
# The Windows installer under Wine in a prefix of its own, made afresh for the test and
# taken away after it: installed silently (/S), the program started from its Start
# menu entry by a user for whom neither the programs folder nor the Windows folder is
# writable, then by the administrator, an update over the first installation, and the
# silent removal, which leaves the settings files where they are.
#   installer_test.sh WINESESSION INSTALLER PROGRAM SHOWSHORTCUT POINTERSIZE MAKER
set -euo pipefail
session=$(realpath "$1") installer=$2 program=$3 show=$4 pointer_size=$5 maker=$6
source "$(dirname "$0")/driving.sh"
# Wine's code page follows LANG.
export LANG=C.UTF-8
prefix=$work/prefix
# Wine links the documents folder to the home folder when it makes the prefix: a
# private one, so that the settings a test writes there stay in the test's folder.
export HOME=$work/home
mkdir "$HOME"
# The prefix's session stops once the programs still running have been ended.
cleanups+=('bash "$session" stop "$prefix" >/dev/null 2>&1')

if ((pointer_size == 8)); then
  view=64 other_view=32 programs="Program Files"
else
  view=32 other_view=64 programs="Program Files (x86)"
fi
title="$maker - Flimmerbox 1.1 - Freeware"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Flimmerbox'
windows_folder="C:\\$programs\\Flimmerbox"
folder=$prefix/drive_c/$programs/Flimmerbox
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Flimmerbox.lnk'
shortcut_file="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Flimmerbox.lnk"
# The file of a program's first run in a folder without settings: the designed place,
# mode 0, colouring 0, squares on, lines off.
printf '[Fenstermainform]\r\nVonOben=107\r\nLinks=192\r\nHoehe=343\r\nBreite=393\r\n\r\n[ini]\r\nmodus=0\r\nlinien=0\r\npunkte=1\r\ngrau=0\r\n' \
  >"$work/first-run.ini"

unix_path() { wine_run winepath -u "$1"; }

# The uninstall key's values, one "name=value" line each (a number as 0x and its hex
# digits), from the given view of the registry; fails when the key is missing. The
# exported file is UTF-16, so every character of the values comes through as it is.
uninstall_key() {
  local file=$work/key.reg
  rm -f "$file"
  bash "$session" run "$prefix" reg export "$key" "Z:${file//\//\\}" "/reg:$1" /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' |
    sed -n -e 's/^"\([^"]*\)"=dword:\([0-9a-f]*\)$/\1=0x\2/p' -e 's/^"\([^"]*\)"="\(.*\)"$/\1=\2/p' |
    sed 's/\\\(.\)/\1/g'
}
value_of() { sed -n "s/^$1=//p" <<<"$2"; }

# window_count NAME: how many visible windows have exactly that name.
window_count() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }
# wait_for_windows NAME N: N windows of that name within ten seconds; their ids.
wait_for_windows() {
  for _ in $(seq 100); do
    (($(window_count "$1") >= $2)) && { xdotool search --onlyvisible --name "^$1\$"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts what the Start menu entry points to, as the shell reads the entry, in the
# entry's working folder; the process id goes to pids. (Wine's start command would
# open the entry too, but does not hand back the program's exit code.)
start_from_menu() {
  local entry target folder_of_entry
  entry=$(wine_run "$show" "$shortcut") || fail "the Start menu entry cannot be read"
  target=$(value_of Target "$entry")
  folder_of_entry=$(unix_path "$(value_of WorkingDirectory "$entry")")
  (cd "$folder_of_entry" && exec bash "$session" gui "$prefix" "$target") &
  pids+=($!)
}

# Closes the window through its close box's message and answers the closing dialog.
close_through_dialog() {
  local dialog
  activate "$1"
  press alt+F4
  dialog=$(window_named "$dialog_title") || fail "no closing dialog"
  activate "$dialog"
  press Return
}

# One start from the Start menu: the window, closed through the closing dialog.
run_once_from_menu() {
  local wid
  start_from_menu
  wid=$(window_named "$title") || fail "no window named '$title' from the Start menu entry"
  close_through_dialog "$wid"
  ended_well "${pids[0]}"
  pids=()
}

# The installed program for a user who cannot write into the programs folder nor into
# the Windows folder, with a Wine server of its own, which opens the files; the display
# is the session's.
installed_for_everyone() {
  local wids
  touch "$folder/test" 2>/dev/null && fail "the programs folder is still writable"
  touch "$prefix/drive_c/windows/test" 2>/dev/null && fail "the Windows folder is still writable"
  WINEPREFIX=$prefix timeout 30 wineserver -p
  # Wine's desktop takes the display of the first program the server runs, and keeps
  # it: that one runs on the session's display.
  bash "$session" gui "$prefix" cmd /c exit 0

  # The settings go to the documents folder, the third place the program tries.
  run_once_from_menu
  cmp -s "$documents/Flimmerbox.ini" "$work/first-run.ini" ||
    fail "settings in the documents folder: $(od -c "$documents/Flimmerbox.ini" 2>&1)"
  [[ ! -e $folder/Flimmerbox.ini && ! -e $prefix/drive_c/windows/Flimmerbox.ini ]] ||
    fail "settings beside the program or in the Windows folder"

  # With no settings beside the program, a second start while the first runs is not
  # refused: two windows.
  start_from_menu
  wait_for_windows "$title" 1 >/dev/null || fail "no window from the first of two starts"
  start_from_menu
  wids=$(wait_for_windows "$title" 2) || fail "the second start was refused: $(window_count "$title") window"
  for wid in $wids; do close_through_dialog "$wid"; done
  for pid in "${pids[@]}"; do ended_well "$pid"; done
  pids=()
  WINEPREFIX=$prefix timeout 30 wineserver -k || true
  WINEPREFIX=$prefix timeout 30 wineserver -w
}

bash "$session" start "$prefix" >/dev/null
export DISPLAY
DISPLAY=$(bash "$session" display "$prefix")

# The silent installation: the program, the uninstaller, the Start menu entry with the
# program's icon and the uninstall key in the installer's own view of the registry.
bash "$session" run "$prefix" "$installer" /S || fail "the installer ended with exit code $?"
cmp -s "$program" "$folder/Flimmerbox.exe" || fail "no program in $folder: $(ls -A "$folder" 2>&1)"
[[ -f $folder/Uninstall.exe ]] || fail "no uninstaller in $folder"
entry=$(wine_run "$show" "$shortcut") || fail "no Start menu entry"
expected_entry="Target=$windows_folder\\Flimmerbox.exe
Arguments=
WorkingDirectory=$windows_folder
Icon=$windows_folder\\Flimmerbox.exe,0"
[[ $entry == "$expected_entry" ]] || fail "Start menu entry:
$entry"

values=$(uninstall_key "$view") || fail "no uninstall key in the $view-bit view"
for expected in "DisplayName=Flimmerbox" "DisplayVersion=1.1" "Publisher=$maker" \
  "DisplayIcon=$windows_folder\\Flimmerbox.exe,0" "InstallLocation=$windows_folder" \
  "UninstallString=\"$windows_folder\\Uninstall.exe\"" "QuietUninstallString=\"$windows_folder\\Uninstall.exe\" /S"; do
  grep -qxF -- "$expected" <<<"$values" || fail "the uninstall key lacks $expected:
$values"
done
# The size in kilobytes of the two files, each rounded either way.
bytes=$(($(stat -c %s "$folder/Flimmerbox.exe") + $(stat -c %s "$folder/Uninstall.exe")))
size=$(($(value_of EstimatedSize "$values")))
((size * 1024 > bytes - 2048 && size * 1024 < bytes + 2048)) || fail "EstimatedSize $size KB for $bytes bytes"
uninstall_key "$other_view" >/dev/null 2>&1 && fail "an uninstall key in the $other_view-bit view too"

documents=$(unix_path "$(wine_run cmd /c 'echo %USERPROFILE%')\\Documents")

# A user's starts, with a Wine server of its own: the one running stops first. Root
# writes everywhere, so for root the two folders are read-only bind mounts in a mount
# namespace of the user's part; anyone else loses the right to write there meanwhile.
WINEPREFIX=$prefix timeout 30 wineserver -k || true
WINEPREFIX=$prefix timeout 30 wineserver -w
export session prefix show title dialog_title folder shortcut work documents
export -f fail value_of wine_run unix_path window_named window_count wait_for_windows activate press start_from_menu \
  close_through_dialog ended ended_well run_once_from_menu end_programs installed_for_everyone
users_part='set -euo pipefail; pids=(); trap end_programs EXIT; installed_for_everyone'
if (($(id -u) == 0)); then
  unshare -m bash -c "mount --bind -o ro \"\$folder\" \"\$folder\" &&
    mount --bind -o ro \"\$prefix/drive_c/windows\" \"\$prefix/drive_c/windows\" && $users_part" ||
    fail "the starts by a user who cannot write into the program's folders failed"
else
  chmod a-w "$folder" "$prefix/drive_c/windows"
  status=0
  bash -c "$users_part" || status=$?
  chmod u+w "$folder" "$prefix/drive_c/windows"
  ((status == 0)) || fail "the starts by a user who cannot write into the program's folders failed"
fi
bash "$session" start "$prefix" >/dev/null

# Started by the administrator, who writes anywhere, the program keeps its settings
# beside itself.
run_once_from_menu
cmp -s "$folder/Flimmerbox.ini" "$work/first-run.ini" ||
  fail "settings beside the program: $(od -c "$folder/Flimmerbox.ini" 2>&1)"
cp "$documents/Flimmerbox.ini" "$work/users.ini"
cp "$folder/Flimmerbox.ini" "$work/beside.ini"

# An update over the first installation keeps both settings files as they were.
bash "$session" run "$prefix" "$installer" /S || fail "the update ended with exit code $?"
cmp -s "$program" "$folder/Flimmerbox.exe" || fail "no program after the update"
cmp -s "$folder/Flimmerbox.ini" "$work/beside.ini" || fail "the update changed the settings beside the program"
cmp -s "$documents/Flimmerbox.ini" "$work/users.ini" || fail "the update changed the user's settings"
uninstall_key "$view" | grep -qxF "DisplayVersion=1.1" || fail "no uninstall key after the update"

# The silent removal, by the command the key gives. The uninstaller returns at once and
# goes on from a copy of itself: the test waits for the files to go.
quiet=$(value_of QuietUninstallString "$(uninstall_key "$view")")
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
[[ $quiet == "\"$uninstaller\" /S" ]] || fail "QuietUninstallString '$quiet'"
bash "$session" run "$prefix" "$uninstaller" /S || fail "the uninstaller ended with exit code $?"
gone() { [[ ! -e $folder/Flimmerbox.exe && ! -e $folder/Uninstall.exe && ! -e $shortcut_file ]]; }
for _ in $(seq 300); do gone && break; sleep 0.1; done
gone || fail "left after removal: $(ls -A "$folder" "$shortcut_file" 2>&1)"
for _ in $(seq 100); do uninstall_key "$view" >/dev/null 2>&1 || break; sleep 0.1; done
uninstall_key "$view" >/dev/null 2>&1 && fail "the uninstall key is left after removal"
[[ $(ls -A "$folder") == Flimmerbox.ini ]] || fail "in the program's folder after removal: $(ls -A "$folder")"
cmp -s "$folder/Flimmerbox.ini" "$work/beside.ini" || fail "the removal changed the settings beside the program"
cmp -s "$documents/Flimmerbox.ini" "$work/users.ini" || fail "the removal changed the user's settings"
echo "passed: installed, started by a user and by the administrator, updated and removed ($view-bit)"
