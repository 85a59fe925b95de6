#!/usr/bin/env bash
# A private Wine 64 for the Windows build's tests: its own prefix, created on first use,
# and its own wineserver, started persistent before the tests and ended after them, so
# that the tests never race to start one. Every Wine command has a time limit.
#
# The session has its own X display too (Xvfb at depth 24 with openbox), started before
# the prefix: Wine's desktop process takes the display of whoever first needs it and
# keeps it for the server's life, and windows show only on the desktop's display. A
# desktop made without a display would leave every later window unseen.
#   winesession.sh start PREFIX [PROBE BYTES]
#                                       creates the prefix if needed, starts the display
#                                       and the server; then the probe program must say
#                                       that it ran with pointers of BYTES bytes
#   winesession.sh run PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#                                       runs a Windows program, with those variables set
#   winesession.sh gui PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#                                       the same for a program with windows, on the
#                                       session's display
#   winesession.sh gtest PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#                                       runs a GoogleTest program: it passes only when
#                                       it ended with 0 and said that a test passed
#   winesession.sh gtest-gui PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#                                       the same on the session's display
#   winesession.sh runs-32bit           whether this Wine has its 32-bit part (wine32)
#   winesession.sh display PREFIX       prints the session's display (":N")
#   winesession.sh stop PREFIX          ends the server and every process of the prefix,
#                                       then the display
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/gtest_summary.sh"
command=$1
shift
if [[ $command != runs-32bit ]]; then
  export WINEPREFIX=$1
  shift
fi
export WINEARCH=win64 WINEDEBUG=-all
# No Mono, no Gecko: a fresh prefix would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Console programs get no display, whatever the caller's session has; programs with
# windows get the session's.
unset DISPLAY WAYLAND_DISPLAY
session_display() { cat "$WINEPREFIX/x/display"; }

# Xvfb and openbox for the session, left running after this script; their process ids
# in x/pids for stop.
start_display() {
  local x=$WINEPREFIX/x
  mkdir -p "$x"
  if [[ -s "$x/pids" ]] && kill -0 $(cat "$x/pids") 2>/dev/null; then return 0; fi
  # A server left from a display that is gone holds a desktop without one.
  timeout 30 wineserver -k 2>/dev/null || true
  rm -f "$x/display" "$x/pids"
  setsid Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$x/display" </dev/null >/dev/null 2>"$x/xvfb.log" &
  echo $! >"$x/pids"
  for _ in $(seq 100); do
    [[ -s "$x/display" ]] && break
    sleep 0.1
  done
  [[ -s "$x/display" ]] || { echo "Xvfb did not start" >&2; return 1; }
  echo ":$(tr -d '\n' <"$x/display")" >"$x/display.tmp" && mv "$x/display.tmp" "$x/display"
  DISPLAY=$(session_display) setsid openbox --sm-disable </dev/null >"$x/openbox.log" 2>&1 &
  echo $! >>"$x/pids"
  # The keyboard holds ö from the start: a key that xdotool maps only while it types
  # races with Wine reading the new map.
  DISPLAY=$(session_display) xmodmap -e "keycode 94 = odiaeresis Odiaeresis"
  for _ in $(seq 300); do
    DISPLAY=$(session_display) xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start" >&2
  return 1
}

stop_display() {
  local x=$WINEPREFIX/x pid
  [[ -s "$x/pids" ]] || return 0
  for pid in $(cat "$x/pids"); do
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -f "$x/pids" "$x/display"
}
# Debian puts only wine on the path: it starts Wine's 32-bit loader where wine32 is
# installed, which hands 64-bit programs on to the 64-bit one, else the 64-bit loader.
# In a win64 prefix 32-bit programs run through WoW64, which takes wine32: without it a
# 32-bit program fails to load and still ends with 0, saying nothing.
wine=$(command -v wine64 || command -v wine)

# Wine's 32-bit loader: Debian's beside its 64-bit one, else the wine on the path itself.
runs_32bit() {
  local loader
  for loader in /usr/lib/wine/wine "$(command -v wine || true)"; do
    [[ -n $loader && -e $loader ]] && file -L "$loader" | grep -q 'ELF 32-bit' && return 0
  done
  return 1
}

# The probe says "Flimmerbox probe: N-byte pointers"; a program that did not run says
# nothing, and then no test of the build would have run either.
check_probe() {
  local probe=$1 bytes=$2 said
  said=$(timeout -k 10 60 "$wine" "$probe" </dev/null 2>&1 | tr -d '\r') || true
  [[ $said == "Flimmerbox probe: $bytes-byte pointers" ]] && return 0
  echo "The probe $probe said '$said' instead of running with $bytes-byte pointers." >&2
  if [[ $bytes == 4 ]] && ! runs_32bit; then
    echo "This Wine cannot run 32-bit programs: install wine32:i386 (tools/install-deps.sh)." >&2
  fi
  return 1
}

# Ends the prefix's server and every process of it, and waits until they are gone; fails
# when they did not go within the time limit.
end_server() {
  timeout 30 wineserver -k || true
  timeout 30 wineserver -w
}

# What the prefix was made by: Wine's version and whether it had its 32-bit part. A
# prefix made before wine32 was installed lacks the 32-bit system folder, and Wine then
# fails to load even its own DLLs; such a prefix is made anew.
installation() { echo "$("$wine" --version) 32-bit:$(runs_32bit && echo yes || echo no)"; }
remake_if_stale() {
  local stamp=$WINEPREFIX/made-by
  [[ -e $WINEPREFIX/system.reg ]] || return 0
  [[ -f $stamp && $(cat "$stamp") == "$(installation)" ]] && return 0
  echo "The prefix $WINEPREFIX was made by another Wine installation: made anew." >&2
  end_server 2>/dev/null || true
  stop_display
  rm -rf "$WINEPREFIX"
}

case "$command" in
  start)
    # The server and the prefix's services stay after this script: their output goes
    # to a file, so that they hold no pipe of the caller's open.
    remake_if_stale
    mkdir -p "$WINEPREFIX"
    start_display
    export DISPLAY
    DISPLAY=$(session_display)
    # A server left running for the prefix (a run that was stopped) serves as well.
    timeout 30 wineserver -p </dev/null >>"$WINEPREFIX/session.log" 2>&1 || true
    # This Wine does not read its own fonts from where Debian puts them: without them
    # every face falls back to one font, dialogs and the symbol face included. Linked
    # before the prefix is made, they are in the font cache it makes.
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    for font in /usr/share/wine/fonts/*; do
      if [[ -e "$font" ]]; then ln -sf "$font" "$fonts/"; fi
    done
    made=no
    [[ -e $WINEPREFIX/system.reg ]] || made=yes
    timeout -k 10 180 "$wine" wineboot --init </dev/null >>"$WINEPREFIX/session.log" 2>&1
    # In the session that made the prefix, 32-bit programs that start some seconds later
    # wait 14 to 21 s each before they run; in every later session they do not. So a
    # new prefix gets a session of its own.
    if [[ $made == yes ]]; then
      end_server || true
      timeout 30 wineserver -p </dev/null >>"$WINEPREFIX/session.log" 2>&1 || true
      timeout -k 10 180 "$wine" wineboot --init </dev/null >>"$WINEPREFIX/session.log" 2>&1
    fi
    installation >"$WINEPREFIX/made-by"
    if [[ $# -ge 2 ]]; then check_probe "$1" "$2"; fi
    ;;
  gui|gtest-gui)
    export DISPLAY
    DISPLAY=$(session_display)
    ;&
  run|gtest)
    variables=()
    while [[ $# -gt 0 && "$1" == *=* ]]; do
      variables+=("$1")
      shift
    done
    if [[ $command != gtest* ]]; then exec timeout -k 10 240 env "${variables[@]}" "$wine" "$@"; fi
    gtest_passes "$1" timeout -k 10 240 env "${variables[@]}" "$wine" "$@"
    ;;
  runs-32bit)
    runs_32bit
    ;;
  display)
    session_display
    ;;
  stop)
    status=0
    end_server || status=$?
    stop_display
    exit "$status"
    ;;
  *)
    echo "usage: $0 start|run|gui|gtest|gtest-gui|display|stop PREFIX [PROGRAM ARGS...], or $0 runs-32bit" >&2
    exit 2
    ;;
esac
