#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer given, run silently in a fresh Wine prefix (see wine-session.sh): it
# puts the program, its licence notices and an uninstaller under Program Files, a Start-menu
# shortcut for all users and an entry in the list of programs; its uninstaller takes all of it
# away.
set -euo pipefail
setup=$1
wine=${HANOI_WINE:?run under wine-session.sh}
server=$(dirname "$wine")/wineserver
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix: run under wine-session.sh"

drive=$WINEPREFIX/drive_c
dir="$drive/Program Files/Ханойская башня"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Ханойская башня/Ханойская башня.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\hanoi-tower'
# A value of the key, as exported: in UTF-16, since the console's code page may lack Cyrillic,
# with backslashes and quotes escaped.
registered() {
    rm -f "$drive/key.reg"
    "$wine" reg export "$key" 'C:\key.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$drive/key.reg" | tr -d '\r' | sed -n "s/^\"$1\"=\"\(.*\)\"\$/\1/p"
}

"$wine" "$setup" /S
"$server" -w
for file in project1.exe LICENSE.txt LGPL-3.txt THIRD-PARTY.txt Uninstall.exe; do
    [ -f "$dir/$file" ] || fail "not installed: $dir/$file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut: $shortcut"
[ "$(registered DisplayName)" = "Ханойская башня" ] ||
    fail "list of programs: DisplayName '$(registered DisplayName)'"
uninstaller=$(registered UninstallString)
[[ $uninstaller == *'\\Program Files\\Ханойская башня\\Uninstall.exe'* ]] ||
    fail "list of programs: UninstallString '$uninstaller'"

"$wine" "$dir/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself; the prefix is idle once it has finished.
"$server" -w
[ ! -e "$dir" ] || fail "left behind: $(ls -A "$dir")"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left behind"
[ -z "$(registered DisplayName)" ] || fail "still in the list of programs"
