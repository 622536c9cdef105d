#!/usr/bin/env bash
# Checks a 32-bit shipping binary: its exports are exactly the names listed (plain, undecorated),
# and it imports nothing but the system's own DLLs.
# usage: check-tables.sh EXPORT_LIST|- BINARY
set -euo pipefail
list=$1 binary=$2
objdump=i686-w64-mingw32-objdump
status=0
tables=$($objdump -p "$binary")

if [ "$list" != "-" ]; then
  expected=$(grep -E '^[A-Za-z]' "$list" | awk '{print $1}' | sort)
  actual=$(printf '%s\n' "$tables" | awk '/\[Ordinal\/Name Pointer\] Table/{on=1; next} on && /^[ \t]*\[/{print $NF; next} on{on=0}' | sort)
  if [ "$expected" != "$actual" ]; then
    echo "exports of $binary differ from $list:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    status=1
  fi
fi

allowed='^(kernel32|user32|gdi32|comctl32|shell32|winmm|oleacc|ole32|oleaut32|msvcrt|advapi32|uxtheme)\.dll$'
while read -r dll; do
  if ! printf '%s\n' "$dll" | tr 'A-Z' 'a-z' | grep -qE "$allowed"; then
    echo "$binary imports $dll, which is not a system DLL"
    status=1
  fi
done < <(printf '%s\n' "$tables" | sed -n 's/^\s*DLL Name: //p')

[ $status -eq 0 ] && echo "$binary: exports and imports as expected"
exit $status
