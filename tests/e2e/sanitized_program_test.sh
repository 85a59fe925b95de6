#!/usr/bin/env bash
# The program built with the address and undefined-behaviour sanitizers, run as a user
# runs it under Xvfb with openbox: start, every key, closing through the closing
# dialog. It must end with code 0 and without a single sanitizer report; only the
# outside libraries named in the suppression file may leak.
#   sanitized_program_test.sh PROGRAM SUPPRESSIONS
set -euo pipefail
program=$1
suppressions=$2
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
use_private_home
program=$(private_copy "$program")
report="$X_SESSION_DIR/sanitizers.log"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$report"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$report"

start_program "the sanitized program opened no window" "$program"
xdotool windowactivate --sync "$wid"
for key in space g l p m f space g l p m f; do
  xdotool key --window "$wid" "$key"
  sleep 0.2
done
sleep 1.5  # a frame-rate line or two
status=0
close_window "$wid"
answer_closing_dialog "$pid" || { cat "$report".* 2>/dev/null >&2; fail "no closing dialog"; }
wait_for_exit "$pid" || status=$?
if compgen -G "$report.*" >/dev/null; then
  cat "$report".* >&2
  fail "the sanitizers reported the above (exit code $status)"
fi
[[ $status != 124 ]] || fail "the sanitized program did not end"
[[ $status == 0 ]] || fail "exit code $status"
echo "sanitized program: passed"
