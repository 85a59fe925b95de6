#!/usr/bin/env bash
# What the Windows program carries: it is built for the processor asked for (i386 or
# x86-64), it imports only DLLs of the system (it is fully static), its resources hold the version, the product's and the maker's names,
# the manifest's identity for that processor and its requests, and the main icon,
# and its help names it as it was started, without the folder.
#   program_files_test.sh WINESESSION PREFIX PROGRAM SHOWRESOURCES MAKER MACHINE
set -euo pipefail
session=$1 prefix=$2 program=$3 show=$4 maker=$5 machine=$6
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The PE header, read from the file itself: where it starts (the 32-bit number at 0x3C),
# its signature, the machine (0x14C i386, 0x8664 x86-64) and the optional header's
# magic (0x10B for a 32-bit image, 0x20B for a 64-bit one).
number() { od -An -t u"$2" -j "$1" -N "$2" "$program" | tr -d ' '; }
header=$(number 60 4)
[[ $(od -An -c -j "$header" -N 4 "$program" | tr -d ' ') == 'PE\0\0' ]] || fail "no PE header at $header"
case $machine in
  i386) expected="332 267" architecture=x86 ;;
  x86-64) expected="34404 523" architecture=amd64 ;;
  *) fail "unknown machine $machine" ;;
esac
seen="$(number $((header + 4)) 2) $(number $((header + 24)) 2)"
[[ $seen == "$expected" ]] || fail "machine and magic are $seen, expected $expected for $machine"

allowed=" ADVAPI32.dll COMCTL32.dll GDI32.dll KERNEL32.dll msvcrt.dll OLE32.dll SHELL32.dll USER32.dll "
imports=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ { print $3 }')
[[ -n $imports ]] || fail "no imports read"
for dll in $imports; do
  [[ $allowed == *" $dll "* ]] || fail "imports $dll, which is not a DLL of the system"
done

# The version resource's texts are the maker's in the code page of the test (1252).
seen=$(bash "$session" run "$prefix" LANG=C.UTF-8 "$show" "$program" | tr -d '\r' | iconv -f WINDOWS-1252 -t UTF-8)
expected="FileVersion=1.1.0.0
ProductName=Flimmerbox
ProductVersion=1.1
CompanyName=$maker
OriginalFilename=Flimmerbox.exe
Identity=type=\"win32\" name=\"Flimmerbox\" version=\"1.1.0.0\" processorArchitecture=\"$architecture\"
CommonControls6=1
SystemDpiAware=1
MainIcon=1"
[[ $seen == "$expected" ]] || fail "resources:
$seen"
# Started by a path with backslashes, the help names the command without its folder.
windows_path="Z:${program//\//\\}"
usage=$(bash "$session" run "$prefix" LANG=C.UTF-8 "$windows_path" --help | head -n 1 | tr -d '\r')
[[ $usage == "Aufruf: Flimmerbox.exe [/L] [Parameter ...]" ]] || fail "the help's first line is '$usage'"
echo "passed: $machine, imports $(echo $imports)"
