#!/usr/bin/env bash
# start [32]: one wineserver for the whole run, with Wine's services already up, so that no service
# started later inherits (and holds open) the output pipes of a build or test runner. With 32, the
# machine's own wineserver serves the emulated 32-bit Wine in its prefix (WINEPREFIX32).
# stop [32]: ends that wineserver and everything of the prefix.
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tamber}"
export WINEDEBUG="${WINEDEBUG:--all}"
wine=wine64
if [ "${2:-}" = 32 ]; then
  source "$(dirname "$0")/emulation/env.sh"
  export WINEPREFIX="$WINEPREFIX32"
  wine=$WINE32
fi
case "$1" in
  start)
    wineserver64 -p </dev/null >/dev/null 2>&1
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1 ;;
  stop)
    wineserver64 -k </dev/null >/dev/null 2>&1 || true ;;
  *) echo "usage: $0 start|stop [32]" >&2; exit 2 ;;
esac
