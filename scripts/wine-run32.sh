#!/usr/bin/env bash
# Runs a 32-bit Windows program under the emulated 32-bit Wine, headless, in the 32-bit prefix.
source "$(dirname "$0")/emulation/env.sh"
export WINEPREFIX="$WINEPREFIX32"
export WINEDEBUG="${WINEDEBUG:--all}"
exec "$WINE32" "$@"
