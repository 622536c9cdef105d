# Where the emulated 32-bit Wine lives; sourced by the scripts that set it up and run it.
# TAMBER_I386 holds the downloads, the emulator and the private 32-bit root; WINEPREFIX32 is the
# 32-bit Wine prefix (override it so that parallel runs do not share one).
TAMBER_I386="${TAMBER_I386:-$HOME/.cache/tamber-i386}"
export WINEPREFIX32="${WINEPREFIX32:-$HOME/.wine-tamber32}"
# The emulator resolves the guest's absolute paths inside this root first (its loader, libraries,
# ld.so.cache and ld.so.preload), so nothing of the machine's own 32-bit files is used.
export QEMU_LD_PREFIX="$TAMBER_I386/root"
WINE32="$QEMU_LD_PREFIX/usr/lib/wine/wine"
BINFMT_NAME=tamber-i386
# The "-binfmt-P" suffix tells Debian's emulator that the kernel passes the program's own argv[0].
BINFMT_INTERPRETER="$TAMBER_I386/qemu/usr/libexec/qemu-binfmt/i386-binfmt-P"
