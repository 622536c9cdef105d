#!/usr/bin/env bash
# Runs every fuzz target for a bounded time each: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 300).
# The test command runs a short pass; a longer run is this script with a larger number.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2
mkdir -p build/fuzz/corpus
for target in build/fuzz/bin/*_fuzz; do
  name=$(basename "$target")
  mkdir -p "build/fuzz/corpus/$name"
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=2048 -print_final_stats=0 "build/fuzz/corpus/$name" 2>&1 | tail -n 2
done
