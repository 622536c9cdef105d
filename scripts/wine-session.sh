#!/usr/bin/env bash
# start [32]: one wineserver for the prefix, with Wine's services already up, so that no service
# started later inherits (and holds open) the output pipes of a build or test runner. With 32, the
# machine's own wineserver serves the emulated 32-bit Wine in its prefix (WINEPREFIX32).
# lanes [32]: fresh copies of the prefix beside it, each with a wineserver of its own. One wineserver
# serves its clients one request at a time, so tests side by side in one prefix wait for each
# other: the 64-bit prefix gets three (PREFIX-lane1...), and scripts/wine-test.sh runs each test in a
# lane nobody else is using. The emulated run spends its time in the emulator and shares its prefix,
# but for PREFIX-alone: the tests that need a session (keys, clipboard, cursor, foreground, the
# prefix's DPI) to themselves run there (TAMBER_LANE=alone).
# stop [32]: ends the wineservers of the prefix and its lanes, and everything running in them.
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tamber}"
export WINEDEBUG="${WINEDEBUG:--all}"
wine=wine64
# The prefix itself and three copies: one a test job (the test presets run four at a time).
lane_copies="lane1 lane2 lane3"
if [ "${2:-}" = 32 ]; then
  source "$(dirname "$0")/emulation/env.sh"
  export WINEPREFIX="$WINEPREFIX32"
  wine=$WINE32
  lane_copies=alone
fi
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
      export WINEPREFIX="$base-$lane"
      wineserver64 -k </dev/null >/dev/null 2>&1 || true
      rm -rf "$WINEPREFIX"
      cp -a "$base" "$WINEPREFIX"
      serve
    done ;;
  stop)
    base=$WINEPREFIX
    for prefix in "$base" "$base"-lane* "$base"-alone; do
      [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver64 -k </dev/null >/dev/null 2>&1 || true
    done ;;
  *) echo "usage: $0 start|lanes|stop [32]" >&2; exit 2 ;;
esac
