#!/usr/bin/env bash
# Sets up, builds every build and runs every test; prints the time each part took.
set -euo pipefail
cd "$(dirname "$0")/.."

part() {
  local start=$SECONDS
  "$@"
  echo "test.sh: $1 took $((SECONDS - start)) s"
}

native() {
  cmake --preset native >/dev/null
  cmake --build --preset native -j2
  ctest --preset native
}

wintest() {
  scripts/wine-session.sh lanes
  cmake --preset wintest >/dev/null
  cmake --build --preset wintest -j2
  # Side by side (the preset's jobs), each test in a lane of its own (a prefix with its own
  # wineserver): every test's host has a channel of its own. The tests that use what the whole
  # session shares (keys, clipboard, cursor, foreground) run alone.
  ctest --preset wintest
}

release() {
  cmake --preset release >/dev/null
  cmake --build --preset release -j2
  ctest --preset release
}

# The Windows-side suite again, 32-bit, against the shipped files in dist/, under the emulated
# 32-bit Wine; its stress run is the short one.
wintest32() {
  scripts/wine-session.sh start 32
  cmake --preset wintest32 >/dev/null
  cmake --build --preset wintest32 -j2
  ctest --preset wintest32
}

# A short fuzz pass over the pure code; scripts/fuzz.sh with a larger number runs longer.
fuzz() {
  scripts/fuzz.sh 10
}

part scripts/setup.sh
scripts/wine-session.sh start
trap 'scripts/wine-session.sh stop; scripts/wine-session.sh stop 32' EXIT
part native
part wintest
part release
part wintest32
part fuzz
