#!/usr/bin/env bash
# start [32]: one wineserver for the prefix, with Wine's services already up, so that no service
# started later inherits (and holds open) the output pipes of a build or test runner. With 32, the
# machine's own wineserver serves the emulated 32-bit Wine in its prefix (WINEPREFIX32).
# lanes [32]: fresh copies of the prefix beside it (PREFIX-lane1...), each with a wineserver of its
# own. One wineserver serves its clients one request at a time, so tests side by side in one prefix
# wait for each other; scripts/wine-test.sh runs each test in a lane nobody else is using.
# stop [32]: ends the wineservers of the prefix and its lanes, and everything running in them.
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tamber}"
export WINEDEBUG="${WINEDEBUG:--all}"
wine=wine64
if [ "${2:-}" = 32 ]; then
  source "$(dirname "$0")/emulation/env.sh"
  export WINEPREFIX="$WINEPREFIX32"
  wine=$WINE32
fi
# The prefix itself and three copies: one a test job (the test presets run four at a time).
lane_copies="1 2 3"

serve() {
  wineserver64 -p </dev/null >/dev/null 2>&1
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1
}

case "$1" in
  start)
    serve ;;
  lanes)
    base=$WINEPREFIX
    for lane in $lane_copies; do
      export WINEPREFIX="$base-lane$lane"
      wineserver64 -k </dev/null >/dev/null 2>&1 || true
      rm -rf "$WINEPREFIX"
      cp -a "$base" "$WINEPREFIX"
      serve
    done ;;
  stop)
    base=$WINEPREFIX
    for prefix in "$base" "$base"-lane*; do
      [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver64 -k </dev/null >/dev/null 2>&1 || true
    done ;;
  *) echo "usage: $0 start|lanes|stop [32]" >&2; exit 2 ;;
esac
