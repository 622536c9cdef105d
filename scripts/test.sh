#!/usr/bin/env bash
# Sets up, builds all three builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/wine-session.sh start
trap 'scripts/wine-session.sh stop' EXIT

cmake --preset native >/dev/null
cmake --build --preset native -j2
ctest --preset native

cmake --preset wintest >/dev/null
cmake --build --preset wintest -j2
# One at a time: every test's host shares the one channel name with the plug-in.
ctest --preset wintest

cmake --preset release >/dev/null
cmake --build --preset release -j2
ctest --preset release

# A short fuzz pass over the pure code; scripts/fuzz.sh with a larger number runs longer.
scripts/fuzz.sh 10
