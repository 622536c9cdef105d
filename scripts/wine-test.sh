#!/usr/bin/env bash
# Runs a test program for ctest under the 64-bit Wine, or with "32" first under the emulated 32-bit
# one, in a lane of its own when scripts/wine-session.sh made lanes: a copy of the prefix with its
# own wineserver, held with a lock for the test's time (when every lane is busy, it shares the
# prefix itself).
# Its output goes through files: a Wine process that a test starts and that outlives it (the
# desktop process, a service started on demand) inherits the test's standard output and error, and
# would hold the test runner's pipe open, so that the test seems to run until its timeout.
scripts="$(dirname "$0")"
run="$scripts/wine-run.sh"
prefix_variable=WINEPREFIX
base="${WINEPREFIX:-$HOME/.wine-tamber}"
if [ "${1:-}" = 32 ]; then
  run="$scripts/wine-run32.sh"
  shift
  source "$scripts/emulation/env.sh"
  prefix_variable=WINEPREFIX32
  base=$WINEPREFIX32
fi

lane=$base
# A test that needs a session to itself names its lane (scripts/wine-session.sh makes it).
if [ -n "${TAMBER_LANE:-}" ] && [ -d "$base-$TAMBER_LANE" ]; then
  lane="$base-$TAMBER_LANE"
else
  for prefix in "$base" "$base"-lane*; do
    [ -d "$prefix" ] || continue
    exec 9>"$prefix/.tamber-lane-lock"
    if flock -n 9; then lane=$prefix; break; fi
    exec 9>&-
  done
fi
export "$prefix_variable=$lane"

out=$(mktemp)
err=$(mktemp)
# The lock stays with this script: a Wine process that outlives the test must not hold the lane.
"$run" "$@" >"$out" 2>"$err" 9>&-
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
