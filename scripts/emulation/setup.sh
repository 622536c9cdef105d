#!/usr/bin/env bash
# Sets up the emulated 32-bit Wine that runs the shipped 32-bit files, idempotently:
# - the user-mode CPU emulator qemu-i386 (10.0, from bookworm-backports; bookworm's 7.2 crashes as
#   soon as an emulated Wine starts a thread), unpacked, not installed;
# - a private root with Debian's wine32 8.0 (the version of the machine's wine64) and its i386
#   dependency closure, unpacked, with its own ld.so.cache and a preload library that gives fault
#   signals the trap number Wine expects (trapno_preload.c);
# - a binfmt_misc entry for i386 ELF programs that points at the emulator (the one change to the
#   machine outside the user's home; reported in one line);
# - the 32-bit Wine prefix WINEPREFIX32, headless, served by the machine's own wineserver.
# apt runs with a configuration, lists and status of its own under TAMBER_I386: the machine's apt
# sources and dpkg database are not touched.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
trap 'echo "setup: setting up the emulated 32-bit Wine failed (scripts/emulation/setup.sh, line $LINENO)" >&2' ERR

apt_dir="$TAMBER_I386/apt"
apt_options=(
  -o "Dir::State=$apt_dir" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::status=$apt_dir/status"
  -o "Dir::Cache=$apt_dir/cache" -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::Etc::Preferences=$apt_dir/preferences"
  -o "Dir::Etc::PreferencesParts=$apt_dir/preferences.d"
  -o APT::Architecture=amd64 -o APT::Architectures::=amd64 -o APT::Architectures::=i386
  -o Acquire::Languages=none -o APT::Sandbox::User=root -o Debug::NoLocking=1)

private_apt() {
  [ -f "$apt_dir/.updated" ] && return
  mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d,preferences.d}
  : > "$apt_dir/status"
  local mirror key=/usr/share/keyrings/debian-archive-keyring.gpg
  # The machine's own Debian mirror, else the default one.
  mirror=$(sed -n -e 's/^URIs: *\([^ ]*\/debian\)\/\?$/\1/p' \
                  -e 's/^deb \(\[[^]]*\] \)\?\([^ ]*\/debian\)\/\? bookworm .*/\2/p' \
                  /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list 2>/dev/null | head -n 1 || true)
  mirror=${mirror:-http://deb.debian.org/debian}
  printf 'deb [signed-by=%s] %s %s main\n' \
    "$key" "$mirror" bookworm "$key" "$mirror" bookworm-updates "$key" "$mirror" bookworm-backports \
    "$key" http://deb.debian.org/debian-security bookworm-security > "$apt_dir/sources.list"
  apt-get "${apt_options[@]}" -qq update
  touch "$apt_dir/.updated"
}

# Downloads the packages into TAMBER_I386/downloads and prints the paths of their files.
download() {
  local downloads="$TAMBER_I386/downloads"
  mkdir -p "$downloads"
  (cd "$downloads" && apt-get "${apt_options[@]}" -qq download "$@")
  apt-get "${apt_options[@]}" --print-uris download "$@" | awk -v dir="$downloads" '{print dir "/" $2}'
}

install_emulator() {
  [ -x "$BINFMT_INTERPRETER" ] && return
  private_apt
  local deb
  deb=$(download qemu-user/bookworm-backports)
  rm -rf "$TAMBER_I386/qemu.new"
  dpkg-deb -x "$deb" "$TAMBER_I386/qemu.new"
  rm "$deb"
  # Only the i386 emulator is used; the package holds one for every architecture.
  find "$TAMBER_I386/qemu.new/usr/bin" ! -type d ! -name qemu-i386 -delete
  find "$TAMBER_I386/qemu.new/usr/libexec/qemu-binfmt" -type l ! -name i386-binfmt-P -delete
  rm -rf "$TAMBER_I386/qemu"
  mv "$TAMBER_I386/qemu.new" "$TAMBER_I386/qemu"
}

install_root() {
  [ -f "$QEMU_LD_PREFIX/.tamber-ready" ] && return
  private_apt
  local new="$QEMU_LD_PREFIX.new" version packages debs deb
  # The version of the machine's wine64: both are served by its one wineserver.
  version=$(dpkg-query -W -f='${Version}' wine64)
  # With an empty status file the simulated install lists the whole closure.
  packages=$(apt-get "${apt_options[@]}" install -s --no-install-recommends "wine32:i386=$version" "libwine:i386=$version" |
             awk '/^Inst /{print $2 "=" substr($3, 2)}')
  debs=$(download $packages)
  rm -rf "$new"
  mkdir -p "$new"
  for deb in $debs; do dpkg-deb -x "$deb" "$new" && rm "$deb"; done
  # Made by a maintainer script at install time: zlib from the MinGW build, marked as a Wine builtin.
  local zlib="$new/usr/i686-w64-mingw32/lib/zlib1.dll"
  { head -c 64 "$zlib"; printf 'Wine builtin DLL'; head -c 16 /dev/zero; tail -c +97 "$zlib"; } \
    > "$new/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll"
  echo 'include /etc/ld.so.conf.d/*.conf' > "$new/etc/ld.so.conf"
  ldconfig -r "$new"
  rm -rf "$QEMU_LD_PREFIX"
  mv "$new" "$QEMU_LD_PREFIX"
  touch "$QEMU_LD_PREFIX/.tamber-ready"
}

install_preload() {
  local library="$QEMU_LD_PREFIX/usr/lib/i386-linux-gnu/tamber-trapno.so"
  [ "$library" -nt "$here/trapno_preload.c" ] && return
  gcc -m32 -O2 -fPIC -shared -nostdlib -ffreestanding -fno-stack-protector -Wall -Wextra \
    -o "$library" "$here/trapno_preload.c" "$QEMU_LD_PREFIX/lib/i386-linux-gnu/libc.so.6" \
    -Wl,--allow-shlib-undefined
  echo /usr/lib/i386-linux-gnu/tamber-trapno.so > "$QEMU_LD_PREFIX/etc/ld.so.preload"
}

# Prints what it changed on the machine, if anything.
register_binfmt() {
  local dir=/proc/sys/fs/binfmt_misc entry=/proc/sys/fs/binfmt_misc/$BINFMT_NAME
  local sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  local mounted=""
  if [ ! -e "$dir/register" ]; then
    $sudo_cmd mount -t binfmt_misc binfmt_misc "$dir"
    mounted="mounted binfmt_misc on $dir, "
  fi
  if [ -e "$entry" ] && grep -qx enabled "$entry" && grep -qx "interpreter $BINFMT_INTERPRETER" "$entry" \
     && grep -qx 'flags: POF' "$entry"; then
    return
  fi
  [ -e "$entry" ] && echo -1 | $sudo_cmd tee "$entry" >/dev/null
  local magic='\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\xfc\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf ':%s:M::%s:%s:%s:POF' "$BINFMT_NAME" "$magic" "$mask" "$BINFMT_INTERPRETER" \
    | $sudo_cmd tee "$dir/register" >/dev/null
  echo "setup: ${mounted}registered binfmt_misc entry $BINFMT_NAME: i386 ELF programs run under $BINFMT_INTERPRETER"
}

create_prefix() {
  [ -f "$WINEPREFIX32/.tamber-ready" ] && return
  echo "setup: creating the 32-bit Wine prefix $WINEPREFIX32 (emulated; takes a minute)"
  mkdir -p "$WINEPREFIX32"
  # Headless from the first boot: Wine's null graphics driver needs no X server.
  printf 'WINE REGISTRY Version 2\n\n[Software\\\\Wine\\\\Drivers]\n"Graphics"="null"\n' > "$WINEPREFIX32/user.reg"
  (
    export WINEPREFIX="$WINEPREFIX32" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # The machine's own wineserver, of the same version, serves the emulated Wine.
    /usr/lib/wine/wineserver64 </dev/null >/dev/null 2>&1
    "$WINE32" wineboot -i </dev/null >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver64 -w </dev/null >/dev/null 2>&1 || true
  )
  touch "$WINEPREFIX32/.tamber-ready"
}

install_emulator
install_root
install_preload
register_binfmt
create_prefix
