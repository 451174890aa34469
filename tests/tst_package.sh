#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package made by cpack from the build tree given: its files under /usr, its
# dependencies, and its program showing the main window from a plain unpacked copy.
# HANOI_APP_ID, HANOI_ICON_SIZES and HANOI_WINDOW_ICON_SIZES come from the build
# (tests/CMakeLists.txt).
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" \
    || { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/out/*.deb)
deb=${debs[0]}

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
expected=(./usr/bin/project1 "./usr/share/applications/$HANOI_APP_ID.desktop"
    "./usr/share/metainfo/$HANOI_APP_ID.metainfo.xml")
for size in $HANOI_ICON_SIZES; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$HANOI_APP_ID.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 libqt6widgets6 libqt6gui6; do
    grep -qw "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
# What a window manager gets for taskbars: each size as width, height and its pixels.
icon_values=0
for size in $HANOI_WINDOW_ICON_SIZES; do
    icon_values=$((icon_values + 2 + size * size))
done
# Waits up to 10 s for the main window, checks its icon, then ends the program.
sh "$(dirname "$0")/x-session.sh" bash -c '
    "$1" & program=$!
    trap "kill $program" EXIT
    for _ in $(seq 100); do
        info=$(xwininfo -name "Ханойская башня" 2>/dev/null) && break
        kill -0 $program 2>/dev/null || exit 1
        sleep 0.1
    done
    [ -n "$info" ] || { echo "FAIL: no main window appeared" >&2; exit 1; }
    id=$(sed -n "s/.*Window id: \(0x[0-9a-f]*\).*/\1/p" <<<"$info")
    values=$(xprop -id "$id" -len 100000000 -notype 32c _NET_WM_ICON | tr , "\n" | wc -l)
    [ "$values" = "$2" ] || { echo "FAIL: window icon of $values values, not $2" >&2; exit 1; }
' _ "$scratch/root/usr/bin/project1" "$icon_values"
