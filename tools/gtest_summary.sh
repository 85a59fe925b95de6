# The check of a GoogleTest run that the session scripts share (tools/winesession.sh,
# tools/nativesession.sh), sourced by them:
#   gtest_passes NAME COMMAND...   runs the command, its output shown as it comes; the run
#                                  passes only when it ended with 0 and its summary says
#                                  that at least one test passed. A filter that selects
#                                  no test ends with 0 too, saying that 0 tests passed.
gtest_passes() {
  local name=$1 status=0
  shift
  # The output is kept to be read for the summary of a run that went through.
  gtest_log=$(mktemp)
  trap 'rm -f "$gtest_log"' EXIT
  "$@" 2>&1 | tee "$gtest_log" || status=$?
  ((status == 0)) || return "$status"
  grep -q '^\[  PASSED  \] [1-9][0-9]* tests\?\.' "$gtest_log" && return 0
  echo "FAIL: $name ended with 0 but did not say that any test passed" >&2
  return 1
}
