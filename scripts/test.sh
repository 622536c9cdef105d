#!/usr/bin/env bash
# Sets up, builds every build and runs every test; prints the time each part took and the total,
# against the budget of a fresh machine's CI run (a figure for people: exceeding it fails nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
budget=600
mkdir -p build

part() {
  local start=$SECONDS
  "$@"
  echo "test.sh: $* took $((SECONDS - start)) s"
}

# A step that runs beside the parts, its output kept in build/NAME.log until a part waits for it.
declare -A beside
start_beside() {
  local name=$1
  shift
  "$@" >"build/$name.log" 2>&1 &
  beside[$name]=$!
}
wait_beside() {
  local status=0
  wait "${beside[$1]}" || status=$?
  unset "beside[$1]"
  cat "build/$1.log"
  if [ $status -ne 0 ]; then echo "test.sh: $1 failed" >&2; exit $status; fi
}

native() {
  cmake --preset native >/dev/null
  cmake --build --preset native -j2
  ctest --preset native
}

wintest_build() {
  cmake --preset wintest >/dev/null
  cmake --build --preset wintest -j2
}

# Side by side (the preset's jobs), each test in a lane of its own (a prefix with its own
# wineserver): every test's host has a channel, and a session (keys, clipboard, cursor,
# foreground), of its own.
wintest_tests() {
  wait_beside wine64-prefix
  ctest --preset wintest
}

# The release build, the 32-bit test build (of the shipped files in dist/, so after the release
# build) and the fuzz build, at the lowest priority: they compile with what the 64-bit tests leave
# of the cores (a configure, a link, the tests' last minutes, when fewer than two run), and at full
# speed once those are over.
later_builds() {
  renice -n 19 $BASHPID >/dev/null
  local preset
  for preset in release wintest32 fuzz; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j2
  done
}

release_tests() { ctest --preset release; }

# The Windows-side suite again, 32-bit, against the shipped files in dist/, under the emulated
# 32-bit Wine; its stress run is the short one.
wintest32_tests() {
  wait_beside emulated-wine32
  ctest --preset wintest32
}

# A short fuzz pass over the pure code; scripts/fuzz.sh with a larger number runs longer.
fuzz() {
  scripts/fuzz.sh 5
}

finish() {
  local name
  for name in "${!beside[@]}"; do kill "${beside[$name]}" 2>/dev/null || true; done
  scripts/wine-session.sh stop
  scripts/wine-session.sh stop 32
}
trap finish EXIT

part scripts/setup.sh native
# The native build and its tests need none of the other packages: they run while those install, and
# on beside the 64-bit build (its configure and its tests each take one core).
start_beside native part native
# The 64-bit build needs only its compiler: it compiles while the other packages install.
part scripts/setup.sh wintest
start_beside wintest-build part wintest_build
part scripts/setup.sh packages
# The Wine prefixes are made, and their wineservers started (the 64-bit one's lanes copied), while
# the builds compile: the emulated 32-bit Wine is mostly downloads and an emulated boot. The
# Windows-side parts wait for the one they run in.
wine64_ready() { scripts/setup.sh wine64 && scripts/wine-session.sh start && scripts/wine-session.sh lanes; }
wine32_ready() { scripts/setup.sh wine32 && scripts/wine-session.sh start 32 && scripts/wine-session.sh lanes 32; }
start_beside wine64-prefix wine64_ready
start_beside emulated-wine32 wine32_ready
wait_beside wintest-build
start_beside later-builds part later_builds
part wintest_tests
wait_beside native
wait_beside later-builds
part release_tests
part wintest32_tests
part fuzz
if [ $SECONDS -le $budget ]; then
  echo "test.sh: all parts took $SECONDS s, within the budget of $budget s"
else
  echo "test.sh: all parts took $SECONDS s, over the budget of $budget s (a figure for people: nothing fails)"
fi
