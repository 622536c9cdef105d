#!/usr/bin/env bash
# start: one wineserver for the whole run, with Wine's services already up, so that no service
# started later inherits (and holds open) the output pipes of a build or test runner.
# stop: ends the wineserver and everything of the prefix.
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tamber}"
export WINEDEBUG="${WINEDEBUG:--all}"
case "$1" in
  start)
    wineserver64 -p </dev/null >/dev/null 2>&1
    wine64 cmd /c exit </dev/null >/dev/null 2>&1 ;;
  stop)
    wineserver64 -k </dev/null >/dev/null 2>&1 || true ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
