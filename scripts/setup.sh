#!/usr/bin/env bash
# Installs what the builds and tests need and prepares the Wine prefixes: the 64-bit one here, the
# emulated 32-bit one through scripts/emulation/setup.sh.
#   setup.sh            everything
#   setup.sh native     the packages of the native build only
#   setup.sh wintest    those of the native build and of the 64-bit test build (its compiler and linker)
#   setup.sh packages   the machine's packages only (what every build needs)
#   setup.sh wine64     the 64-bit Wine prefix (after the packages)
#   setup.sh wine32     the emulated 32-bit Wine and its prefix (after the packages)
# Idempotent: a machine that has everything is left as it is.
set -euo pipefail

# What the native build and its tests need; the machine's image usually has all but ninja.
native_packages=(cmake ninja-build g++ googletest libgtest-dev)
# What the 64-bit test build adds: the first build of a test run, which starts while the other
# packages install.
wintest_packages=(g++-mingw-w64-x86-64-posix lld)

# Installs those of the named packages that are missing. The package lists are read again only
# when no run in the last hour read them.
install() {
  local missing=() p sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "setup: installing ${missing[*]}"
  [ -n "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages' -mmin -60 2>/dev/null)" ] || $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The MinGW compilers know their linker by a fixed path: -fuse-ld=lld (the test builds) looks for
# LLVM's linker beside the GNU one, as TARGET-ld.lld, and quietly uses the GNU one without it.
link_lld() {
  local target sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  for target in "$@"; do
    [ -e "/usr/bin/$target-ld.lld" ] || $sudo_cmd ln -s ld.lld "/usr/bin/$target-ld.lld"
  done
}

wintest() {
  install "${native_packages[@]}" "${wintest_packages[@]}"
  link_lld x86_64-w64-mingw32
}

packages() {
  wintest
  install clang g++-mingw-w64-i686-win32 g++-mingw-w64-i686-posix binutils-mingw-w64-i686 wine64 locales
  link_lld i686-w64-mingw32
}

wine64_prefix() {
  # The wine wrapper tries the 32-bit loader first, which this kernel cannot run: use wine64 directly.
  export PATH="/usr/lib/wine:$PATH"
  export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tamber}"
  export WINEDEBUG=-all
  [ -f "$WINEPREFIX/.tamber-ready" ] && return
  echo "setup: creating the Wine prefix $WINEPREFIX"
  WINEDLLOVERRIDES="mscoree,mshtml=" wine64 wineboot -i >/dev/null 2>&1 || true
  # Headless: Wine's null graphics driver needs no X server.
  wine64 reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver64 -w 2>/dev/null || true
  touch "$WINEPREFIX/.tamber-ready"
}

# The emulated 32-bit Wine that runs the shipped 32-bit files (scripts/emulation/setup.sh says how).
wine32() { "$(dirname "$0")/emulation/setup.sh"; }

case "${1:-}" in
  "") packages; wine64_prefix; wine32 ;;
  native) install "${native_packages[@]}" ;;
  wintest) wintest ;;
  packages) packages ;;
  wine64) wine64_prefix ;;
  wine32) wine32 ;;
  *) echo "usage: $0 [native|wintest|packages|wine64|wine32]" >&2; exit 2 ;;
esac
