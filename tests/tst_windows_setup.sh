#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer given, run silently in a fresh Wine prefix (see wine-session.sh): it
# puts the program, its licence notices and an uninstaller under Program Files, one Start-menu
# shortcut for all users, to the game, and an entry in the list of programs with its flags as
# DWORD values; its uninstaller takes all of it away, leaving the registry and the disk as they
# were before.
set -euo pipefail
setup=$1
wine=${HANOI_WINE:?run under wine-session.sh}
server=$(dirname "$wine")/wineserver
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix: run under wine-session.sh"

drive=$WINEPREFIX/drive_c
dir="$drive/Program Files/Ханойская башня"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Ханойская башня"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\hanoi-tower'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A key as exported, in UTF-8 without CRs: in UTF-16 first, since the console's code page may
# lack Cyrillic, with backslashes and quotes escaped. Empty if there is no such key.
exported() {
    rm -f "$drive/key.reg"
    "$wine" reg export "$1" 'C:\key.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$drive/key.reg" | tr -d '\r'
    rm -f "$drive/key.reg"
}
# A value of the uninstall entry, in the form the export gives it ("text", dword:00000001).
value() {
    exported "$key" | sed -n "s/^\"$1\"=//p"
}
# What the installer may touch: the machine's and the user's keys of programs, and the files on
# drive C outside Windows' own folder (which Wine rewrites as it runs) and the temporary files.
snapshot() {
    exported 'HKLM\Software' >"$scratch/$1.machine.reg"
    exported 'HKCU\Software' >"$scratch/$1.user.reg"
    (cd "$drive" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | sort) \
        >"$scratch/$1.files"
}

snapshot before
"$wine" "$setup" /S
"$server" -w
for file in project1.exe LICENSE.txt LGPL-3.txt THIRD-PARTY.txt Uninstall.exe; do
    [ -f "$dir/$file" ] || fail "not installed: $dir/$file"
done
# The Start menu holds the game, under its name, and nothing else.
shortcuts=$(ls -A "$menu" 2>/dev/null || true)
[ "$shortcuts" = "Ханойская башня.lnk" ] ||
    fail "the Start-menu folder holds '$shortcuts', not the game's shortcut alone"
[ "$(value DisplayName)" = '"Ханойская башня"' ] ||
    fail "list of programs: DisplayName $(value DisplayName)"
uninstaller=$(value UninstallString)
[[ $uninstaller == *'\\Program Files\\Ханойская башня\\Uninstall.exe'* ]] ||
    fail "list of programs: UninstallString $uninstaller"
for flag in NoModify NoRepair; do
    [ "$(value $flag)" = dword:00000001 ] ||
        fail "list of programs: $flag is $(value $flag), not the DWORD 1"
done

"$wine" "$dir/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself; the prefix is idle once it has finished.
"$server" -w
[ ! -e "$dir" ] || fail "left behind: $(ls -A "$dir")"
[ ! -e "$menu" ] || fail "the Start-menu folder is left behind: $(ls -A "$menu")"
[ -z "$(exported "$key")" ] || fail "still in the list of programs"
snapshot after
for part in machine.reg user.reg files; do
    diff -U0 "$scratch/before.$part" "$scratch/after.$part" >"$scratch/diff" ||
        fail "left behind ($part): $(grep '^[-+][^-+]' "$scratch/diff" | head -20)"
done
