#!/usr/bin/env bash
# Sets up, builds the shipping files into dist/ and runs the demo in the stand-in host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/wine-session.sh start
trap 'scripts/wine-session.sh stop' EXIT

cmake --preset release >/dev/null
cmake --build --preset release -j2
cmake --preset wintest >/dev/null
cmake --build --preset wintest -j2 --target standin_demo

mkdir -p build/demo
(cd build/wintest/bin && ../../../scripts/wine-run.sh standin_demo.exe)
echo
echo "shipping files:"
ls -l dist/
