#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CMake's NSIS template edited into the game's installer script (cmake/WindowsInstaller.cmake):
# the template of the CMake in use comes out Unicode, Russian alone, without an uninstaller in
# the Start menu, with DWORD flags and the publisher's key removed; and a template in which any
# text an edit replaces has changed stops the build, naming the template.
#   tst_windows_installer_script.sh CMAKE WINDOWS_INSTALLER_CMAKE
set -euo pipefail
cmake=$1
script=$2
template=$("$cmake" --system-information 2>/dev/null |
    sed -n 's/^CMAKE_ROOT "\(.*\)"$/\1/p')/Modules/Internal/CPack/NSIS.template.in
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# edit TEMPLATE BITS VENDOR: the edited script in $scratch/out, cmake's messages in $scratch/log.
edit() {
    rm -f "$scratch/out"
    "$cmake" -DNSIS_TEMPLATE="$1" -DNSIS_OUTPUT="$scratch/out" -DWINDOWS_BITS="$2" \
        -DVENDOR="$3" -P "$script" >"$scratch/log" 2>&1
}

# The template of the CMake in use, for each kind of build and with or without a publisher.
# Row: bits|publisher|the line that makes it Unicode
while IFS='|' read -r bits vendor unicode; do
    row="the template of CMake $("$cmake" --version | head -1 | cut -d' ' -f3), $bits-bit, publisher '$vendor'"
    if ! edit "$template" "$bits" "$vendor"; then
        fail "$row: not edited: $(cat "$scratch/log")"
        continue
    fi
    out=$scratch/out
    [ "$(grep -c 'MUI_LANGUAGE' "$out")" = 1 ] && grep -q '^  !insertmacro MUI_LANGUAGE "Russian"$' "$out" ||
        fail "$row: languages other than Russian: $(grep MUI_LANGUAGE "$out" | head -3)"
    grep -qx "  $unicode" "$out" || fail "$row: no '$unicode'"
    grep -q 'Name "программы «@CPACK_NSIS_PACKAGE_NAME@»"' "$out" ||
        fail "$row: the installer's name is not in the genitive"
    ! grep -q 'CreateShortCut.*Uninstall' "$out" || fail "$row: an uninstaller in the Start menu"
    for flag in NoRepair NoModify; do
        grep -q "WriteRegDWORD SHCTX .*Uninstall\\\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\" \"$flag\" 1" "$out" ||
            fail "$row: $flag is not written as a DWORD"
        ! grep -q "Push \"$flag\"" "$out" || fail "$row: $flag is still written as a string"
    done
    ! grep -qE 'is already installed|Uninstall failed' "$out" || fail "$row: English messages"
    if [ -n "$vendor" ]; then
        grep -qx '  DeleteRegKey /ifempty SHCTX "Software\\@CPACK_PACKAGE_VENDOR@"' "$out" ||
            fail "$row: the publisher's key is not removed when empty"
    else
        ! grep -q '@CPACK_PACKAGE_VENDOR@\\' "$out" ||
            fail "$row: a key under an empty publisher's name: $(grep -m1 '@CPACK_PACKAGE_VENDOR@\\' "$out")"
    fi
done <<'EOF'
32|Hanoi team|Unicode true
64|Hanoi team|Target amd64-unicode
32||Unicode true
EOF

# A template in which one text an edit needs has changed: the edit stops with an error that
# names the template. Row: what changed|publisher|sed program applied to CMake's template
while IFS='|' read -r name vendor program; do
    sed "$program" "$template" >"$scratch/changed.in"
    if cmp -s "$template" "$scratch/changed.in"; then
        fail "$name: the row changes nothing in $template"
    elif edit "$scratch/changed.in" 32 "$vendor"; then
        fail "$name: edited without a word"
    elif ! grep -q 'NSIS template' "$scratch/log"; then
        fail "$name: stopped, but not by the template's check: $(cat "$scratch/log")"
    fi
done <<'EOF'
no Russian among the languages|Hanoi team|/MUI_LANGUAGE "Russian"/d
languages listed by another macro|Hanoi team|s/MUI_LANGUAGE/MUI_LANGUAGE_NEW/
version defined otherwise|Hanoi team|s/!define VERSION /!define CPACK_VERSION /
installer named otherwise|Hanoi team|s/^  Name "@CPACK_NSIS_PACKAGE_NAME@"/  Name "@CPACK_PACKAGE_NAME@"/
no place for the defines|Hanoi team|/^@CPACK_NSIS_DEFINES@$/d
question on a version installed reworded|Hanoi team|s/is already installed/has been installed/
failed uninstallation reworded|Hanoi team|s/"Uninstall failed."/"Uninstallation failed."/
uninstaller shortcut made otherwise|Hanoi team|s/Uninstall\.lnk" "\$INSTDIR/Uninstall.lnk" "$OUTDIR/
uninstaller shortcut made twice|Hanoi team|/CreateShortCut.*Uninstall\.lnk/p
NoRepair written otherwise|Hanoi team|/Push "NoRepair"/{n;s/"1"/"yes"/}
NoModify written otherwise|Hanoi team|/Push "NoModify"/{n;s/"1"/"yes"/}
publisher's key removed otherwise|Hanoi team|s|DeleteRegKey /ifempty SHCTX "Software\\@CPACK_PACKAGE_VENDOR@|DeleteRegKey SHCTX "Software\\@CPACK_PACKAGE_VENDOR@|
publisher's key used once more, without a publisher||s|^  ;Store installation folder|  WriteRegStr SHCTX "Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@" "Version" "1"|
EOF
exit $((failures > 0))
