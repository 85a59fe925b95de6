#!/usr/bin/env bash
# The Windows build's tests on Windows itself (MSYS2's shell): the same commands as
# tools/winesession.sh, but the programs run directly. There is no private prefix,
# server or display to start or to end.
#   nativesession.sh start PREFIX [PROBE BYTES]     the probe program must say that it
#                                                   ran with pointers of BYTES bytes
#   nativesession.sh stop PREFIX                    does nothing
#   nativesession.sh run|gui PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#   nativesession.sh gtest|gtest-gui PREFIX [NAME=VALUE...] PROGRAM [ARGS...]
#                                                   passes only when the program ended
#                                                   with 0 and said that a test passed
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/gtest_summary.sh"
command=$1
shift 2
case "$command" in
  start)
    if [[ $# -ge 2 ]]; then
      said=$("$1" | tr -d '\r')
      [[ $said == "Flimmerbox probe: $2-byte pointers" ]] || { echo "The probe $1 said '$said'" >&2; exit 1; }
    fi
    ;;
  stop)
    ;;
  run|gui)
    exec env "$@"
    ;;
  gtest|gtest-gui)
    gtest_passes "the program" env "$@"
    ;;
  *)
    echo "usage: $0 start|run|gui|gtest|stop PREFIX [PROGRAM ARGS...]" >&2
    exit 2
    ;;
esac
