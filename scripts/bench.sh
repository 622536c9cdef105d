#!/usr/bin/env bash
# Sets up, builds the shipping files and the optimised 64-bit benchmark, runs it under Wine and
# prints its table, then the sizes of the shipping files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/wine-session.sh start
trap 'scripts/wine-session.sh stop' EXIT

cmake --preset release >/dev/null
cmake --build --preset release -j2 >/dev/null
# The benchmark and the plug-in it measures are built as the shipping build is optimised, in a
# 64-bit build of their own beside the stand-in host.
cmake --no-warn-unused-cli -S . -B build/bench -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DTAMBER_BUILD=wintest >/dev/null
cmake --build build/bench -j2 --target bench >/dev/null

echo "$(PATH=/usr/lib/wine:$PATH wine64 --version), 64-bit $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' build/bench/CMakeCache.txt) build (build/bench)"
(cd build/bench/bin && ../../../scripts/wine-run.sh bench.exe)

echo
limit=$((256 * 1024))
for file in dist/tamber.dll dist/tamberfix.exe; do
  size=$(stat -c %s "$file")
  printf '%-20s %7d bytes (%d KB)\n' "$file" "$size" $((size / 1024))
done
dll=$(stat -c %s dist/tamber.dll)
if [ "$dll" -lt "$limit" ]; then echo "tamber.dll is under 256 KB (met)"; else echo "tamber.dll is not under 256 KB (MISSED)"; fi
# The stream classes leave their names in the binary when they are linked in.
if grep -qaE 'basic_(i|o)stream|basic_ios|ios_base' dist/tamber.dll; then
  echo "tamber.dll links iostreams (MISSED)"
else
  echo "tamber.dll links no iostreams (met)"
fi
