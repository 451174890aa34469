#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as on a Windows 7 desktop: a private X server with a window manager (none with
# HANOI_WINE_WM=none, as the start-up benchmark wants it) and a fresh
# Wine prefix (in $WINEPREFIX) that reports Windows 7 and in which Arial, which Wine lacks, is
# Liberation Sans with the same metrics. The prefix is 32-bit for Wine's 32-bit loader (wine),
# 64-bit for its 64-bit one (wine64); the command finds the loader in $HANOI_WINE. Everything
# made is removed afterwards.
#   wine-session.sh LOADER COMMAND [ARG...]
set -euo pipefail
if [ -z "${HANOI_WINE_SESSION:-}" ]; then
    export HANOI_WINE_SESSION=1
    wm=--wm
    [ "${HANOI_WINE_WM:-}" != none ] || wm=
    exec sh "$(dirname "$0")/x-session.sh" $wm "$0" "$@"
fi
export HANOI_WINE=$1
shift
wine_dir=$(dirname "$HANOI_WINE")
arch=win32
[[ $HANOI_WINE != *64 ]] || arch=win64
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEARCH=$arch WINEDEBUG=-all
# No Mono or Gecko to offer, and no menu entries written for the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
finish() {
    "$wine_dir/wineserver" -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT

"$HANOI_WINE" wineboot --init >/dev/null 2>&1
"$HANOI_WINE" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win7 /f >/dev/null
"$HANOI_WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
    /d 'Liberation Sans' /f >/dev/null
"$wine_dir/wineserver" -w
"$@"
