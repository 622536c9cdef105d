#!/usr/bin/env bash
# Runs every fuzz target for a bounded time each: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 300).
# The test command runs a short pass; a longer run is this script with a larger number.
# Two targets run at a time, one a core: each still gets its seconds of a whole core.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
at_once=2
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2
mkdir -p build/fuzz/corpus build/fuzz/logs

run_target() {
  local name
  name=$(basename "$1")
  mkdir -p "build/fuzz/corpus/$name"
  "$1" -max_total_time="$seconds" -max_len=2048 -print_final_stats=0 "build/fuzz/corpus/$name" \
    >"build/fuzz/logs/$name.log" 2>&1
}

# Waits for the oldest target still running and prints its last lines; a target that found a fault
# fails the pass after every target has had its turn.
status=0
running=()
report_oldest() {
  local pid=${running[0]%%:*} name=${running[0]#*:} result=0
  running=("${running[@]:1}")
  wait "$pid" || result=$?
  echo "fuzz: $name for ${seconds}s"
  tail -n 2 "build/fuzz/logs/$name.log"
  [ $result -eq 0 ] || status=$result
}
for target in build/fuzz/bin/*_fuzz; do
  [ ${#running[@]} -lt $at_once ] || report_oldest
  run_target "$target" &
  running+=("$!:$(basename "$target")")
done
while [ ${#running[@]} -gt 0 ]; do report_oldest; done
exit $status
