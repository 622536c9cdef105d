#!/usr/bin/env bash
# Runs a test program for ctest under the 64-bit Wine, or with "32" first under the emulated 32-bit
# one. Its output goes through files: a Wine process that a test starts and that outlives it (the
# desktop process, a service started on demand) inherits the test's standard output and error, and
# would hold the test runner's pipe open, so that the test seems to run until its timeout.
run="$(dirname "$0")/wine-run.sh"
if [ "${1:-}" = 32 ]; then run="$(dirname "$0")/wine-run32.sh"; shift; fi
out=$(mktemp)
err=$(mktemp)
"$run" "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
