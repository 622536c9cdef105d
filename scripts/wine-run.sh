#!/usr/bin/env bash
# Runs a 64-bit Windows program under Wine, headless, in the project's prefix.
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tamber}"
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine64 "$@"
