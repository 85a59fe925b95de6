#!/usr/bin/env bash
# A session's run of a GoogleTest program passes only when a test has passed: a filter
# that selects no test fails the run, though the program ends with 0, and a filter that
# selects one test passes it.
#   gtest_session_test.sh SESSION PREFIX GTEST-PROGRAM ONE-TEST
set -euo pipefail
session=$1 prefix=$2 program=$3 one=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

status=0
bash "$session" gtest "$prefix" "$program" --gtest_filter=NoSuchSuite.NoSuchTest >"$work/out" 2>&1 || status=$?
((status != 0)) || fail "a run of no test passed: $(cat "$work/out")"
grep -q "did not say that any test passed" "$work/out" || fail "a run of no test failed otherwise: $(cat "$work/out")"

bash "$session" gtest "$prefix" "$program" "--gtest_filter=$one" >"$work/out" 2>&1 ||
  fail "a run of $one failed: $(cat "$work/out")"
grep -q '1 test\.' "$work/out" || fail "the run of $one did not run one test: $(cat "$work/out")"
echo "passed"
