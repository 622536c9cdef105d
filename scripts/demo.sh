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
cmake --build --preset wintest -j2 --target standin_demo tamberfix

mkdir -p build/demo
(cd build/wintest/bin && ../../../scripts/wine-run.sh standin_demo.exe)

echo
echo "== tamberfix on a sample mirc.ini (answer: y)"
rm -rf build/demo/fix && mkdir -p build/demo/fix
cp build/wintest/bin/tamberfix.exe build/demo/fix/
printf '[options]\r\nn4=1,0,0\r\n[pfiles]\r\nn0=old.ini\r\nn7=stale.ini\r\n[rfiles]\r\nn0=old.mrc\r\n' > build/demo/fix/mirc.ini
sections() { grep -v '^n\([5-9]\|[1-4][0-9]\)=' "$1" | tr -d '\r'; }
echo "-- before"; tr -d '\r' < build/demo/fix/mirc.ini
printf 'y\r\n\r\n' > build/demo/fix/answers.txt
status=0
scripts/wine-run.sh build/demo/fix/tamberfix.exe < build/demo/fix/answers.txt > build/demo/fix/dialogue.txt 2>&1 || status=$?
echo "-- dialogue"; tr -d '\r' < build/demo/fix/dialogue.txt; echo
echo "-- exit status $status"
echo "-- after (rfiles n5 to n43 not shown)"; sections build/demo/fix/mirc.ini
echo
echo "screenshot of the frame: build/demo/frame.png"
echo "shipping files:"
ls -l dist/
