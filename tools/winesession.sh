#!/usr/bin/env bash
# A private Wine 64 for the Windows build's tests: its own prefix, created on first use,
# and its own wineserver, started persistent before the tests and ended after them, so
# that the tests never race to start one. Every Wine command has a time limit.
#   winesession.sh start PREFIX         creates the prefix if needed, starts the server
#   winesession.sh run PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#                                       runs a Windows program, with those variables set
#   winesession.sh gui PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#                                       the same for a program with windows, on the
#                                       caller's X display
#   winesession.sh stop PREFIX          ends the server and every process of the prefix
set -euo pipefail
command=$1
export WINEPREFIX=$2
shift 2
export WINEARCH=win64 WINEDEBUG=-all
# No Mono, no Gecko: a fresh prefix would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Console programs only: no display, whatever the caller's session has; a program with
# windows gets the caller's X display back.
display=${DISPLAY:-}
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine64 || command -v wine)

case "$command" in
  start)
    # The server and the prefix's services stay after this script: their output goes
    # to a file, so that they hold no pipe of the caller's open.
    mkdir -p "$WINEPREFIX"
    # A server left running for the prefix (a run that was stopped) serves as well.
    timeout 30 wineserver -p </dev/null >>"$WINEPREFIX/session.log" 2>&1 || true
    timeout -k 10 180 "$wine" wineboot --init </dev/null >>"$WINEPREFIX/session.log" 2>&1
    # This Wine does not read its own fonts from where Debian puts them: without them
    # every face falls back to one font, dialogs and the symbol face included.
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    for font in /usr/share/wine/fonts/*; do
      if [[ -e "$font" ]]; then ln -sf "$font" "$fonts/"; fi
    done
    ;;
  gui)
    [[ -n "$display" ]] || { echo "gui needs DISPLAY" >&2; exit 2; }
    export DISPLAY=$display
    ;&
  run)
    variables=()
    while [[ $# -gt 0 && "$1" == *=* ]]; do
      variables+=("$1")
      shift
    done
    exec timeout -k 10 240 env "${variables[@]}" "$wine" "$@"
    ;;
  stop)
    timeout 30 wineserver -k || true
    timeout 30 wineserver -w
    ;;
  *)
    echo "usage: $0 start|run|gui|stop PREFIX [PROGRAM ARGS...]" >&2
    exit 2
    ;;
esac
