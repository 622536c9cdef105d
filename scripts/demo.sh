#!/usr/bin/env bash
# Sets up, builds the shipping files into dist/ and runs the demo in the stand-in host.
# scripts/demo.sh --32 runs the shipped 32-bit files themselves, in a 32-bit stand-in host under the
# emulated 32-bit Wine; the screenshot is then build/demo/frame-32.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bits=64
case "${1:-}" in
  "") ;;
  --32) bits=32 ;;
  *) echo "usage: $0 [--32]" >&2; exit 2 ;;
esac
scripts/setup.sh
if [ $bits = 32 ]; then
  preset=wintest32 run=scripts/wine-run32.sh screenshot=frame-32.png session=32
  tamberfix=dist/tamberfix.exe
else
  preset=wintest run=scripts/wine-run.sh screenshot=frame.png session=""
  tamberfix=build/wintest/bin/tamberfix.exe
fi
scripts/wine-session.sh start $session
trap "scripts/wine-session.sh stop $session" EXIT

cmake --preset release >/dev/null
cmake --build --preset release -j2
cmake --preset $preset >/dev/null
# The 32-bit build copies the shipped files beside the demo instead of building them.
if [ $bits = 32 ]; then
  cmake --build --preset $preset -j2 --target standin_demo
else
  cmake --build --preset $preset -j2 --target standin_demo tamberfix
fi

mkdir -p build/demo
(cd build/$preset/bin && "../../../$run" standin_demo.exe "../../demo/$screenshot")

echo
echo "== tamberfix on a sample mirc.ini (answer: y)"
rm -rf build/demo/fix && mkdir -p build/demo/fix
cp "$tamberfix" build/demo/fix/
printf '[options]\r\nn4=1,0,0\r\n[pfiles]\r\nn0=old.ini\r\nn7=stale.ini\r\n[rfiles]\r\nn0=old.mrc\r\n' > build/demo/fix/mirc.ini
sections() { grep -v '^n\([5-9]\|[1-4][0-9]\)=' "$1" | tr -d '\r'; }
echo "-- before"; tr -d '\r' < build/demo/fix/mirc.ini
printf 'y\r\n\r\n' > build/demo/fix/answers.txt
status=0
$run build/demo/fix/tamberfix.exe < build/demo/fix/answers.txt > build/demo/fix/dialogue.txt 2>&1 || status=$?
echo "-- dialogue"; tr -d '\r' < build/demo/fix/dialogue.txt; echo
echo "-- exit status $status"
echo "-- after (rfiles n5 to n43 not shown)"; sections build/demo/fix/mirc.ini
echo
echo "screenshot of the frame: build/demo/$screenshot"
echo "three tabs at the right, an auto-hidden position at the left with a window slid out: build/demo/${screenshot%.png}-tabs.png"
echo "windows docked inside a channel and a custom window: build/demo/${screenshot%.png}-panes.png"
if [ $bits = 32 ] && cmp -s dist/tamber.dll build/wintest32/bin/tamber.dll; then
  echo "the demo loaded build/wintest32/bin/tamber.dll, a byte-identical copy of dist/tamber.dll"
fi
echo "shipping files:"
ls -l dist/
