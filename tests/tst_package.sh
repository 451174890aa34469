#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package made by cpack from the build tree given: its files under /usr, its
# control fields and documents, lintian's verdict, and its program showing the main window
# from a plain unpacked copy. HANOI_APP_ID, HANOI_ICON_SIZES, HANOI_WINDOW_ICON_SIZES and
# HANOI_QT_MAJOR come from the build (tests/CMakeLists.txt).
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Made as a user of Debian 13 makes it, whose umask lets the group write.
umask 002
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/out/*.deb)
deb=${debs[0]}

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
expected=(./usr/bin/hanoi-tower "./usr/share/applications/$HANOI_APP_ID.desktop"
    "./usr/share/metainfo/$HANOI_APP_ID.metainfo.xml"
    ./usr/share/man/man6/hanoi-tower.6.gz ./usr/share/man/ru/man6/hanoi-tower.6.gz
    ./usr/share/doc/hanoi-tower/copyright ./usr/share/doc/hanoi-tower/changelog.gz)
for size in $HANOI_ICON_SIZES; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$HANOI_APP_ID.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$files" || fail "the package lacks $path"
done
grep -q project1 <<<"$files" && fail "the package installs a project1: $(grep project1 <<<"$files")"

depends=$(dpkg-deb -f "$deb" Depends)
qt=$HANOI_QT_MAJOR
translations=qt6-translations-l10n
[ "$qt" = 5 ] && translations=qttranslations5-l10n
for needed in "$translations" "libqt${qt}widgets$qt" "libqt${qt}gui$qt"; do
    grep -qw "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The package that gives this machine the font standing in for Arial is one Depends accepts, in
# the version installed: on the release it is built on, the package brings that font.
font=$(fc-match -f '%{file}' Arial)
font_package=$(dpkg -S "$font" | sed 's/: .*//')
relation=$(tr , '\n' <<<"${depends//|/,}" \
    | awk -v name="$font_package" '$1 == name { found = 1; gsub(/[()]/, ""); print $2, $3 }
        END { exit !found }') \
    || fail "Depends does not name $font_package, whose $font answers for Arial: $depends"
if [ -n "${relation// /}" ]; then
    installed=$(dpkg-query -W -f '${Version}' "$font_package")
    # shellcheck disable=SC2086 # the relation and the version it names
    dpkg --compare-versions "$installed" $relation \
        || fail "Depends asks for $font_package $relation; this machine has $installed"
fi
# Its file name, by its version, says which Debian release it is built for.
release=$(. /etc/os-release && echo "${ID:-}${VERSION_ID:-}")
if [[ $release == debian?* ]]; then
    [[ $(basename "$deb") == hanoi-tower_*+deb${release#debian}_*.deb ]] \
        || fail "$(basename "$deb") does not name Debian ${release#debian}"
fi
section=$(dpkg-deb -f "$deb" Section)
[ "$section" = education ] || fail "Section: $section"

dpkg-deb -x "$deb" "$scratch/root"
# Hardened as Debian builds its own programs: position-independent, its relocations read-only
# after start-up with every symbol bound then. The loader finds Qt where the system keeps it:
# no search path. Lintian passes a program without bind-now, and a search path of $ORIGIN.
program=$scratch/root/usr/bin/hanoi-tower
readelf -h "$program" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
readelf -l "$program" | grep -q GNU_RELRO || fail "the program has no read-only relocations"
dynamic=$(readelf -d "$program")
grep -q BIND_NOW <<<"$dynamic" || fail "the program's symbols are not bound at start-up"
grep -E 'RPATH|RUNPATH' <<<"$dynamic" && fail "the program carries a library search path"
doc=$scratch/root/usr/share/doc/hanoi-tower
head -1 "$doc/copyright" | grep -qF 'copyright-format/1.0' || fail "copyright is not machine-readable"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "copyright grants no GPL-3+"
# The Russian page renders in a UTF-8 terminal and names the command it describes.
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$scratch/root/usr/share/man/ru/man6/hanoi-tower.6.gz" \
    2>&1 | grep -q '^ *hanoi-tower - головоломка' || fail "the Russian manual page is unreadable"

# Errors and warnings; lintian's information and its note about running as root are not.
# A build not told the game's web page ships a metainfo without one, which AppStream 1.0 warns
# of, and lintian with it: that warning, and only it, is left to the metainfo's own check
# (tst_install), which allows it for a component without a page.
lintian_options=()
metainfo=$scratch/root/usr/share/metainfo/$HANOI_APP_ID.metainfo.xml
appstream=$(appstreamcli validate --no-net "$metainfo" 2>&1) || true
if ! grep -q '<url type="homepage">' "$metainfo" && grep -q 'url-homepage-missing' <<<"$appstream" &&
    appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" \
        >/dev/null 2>&1; then
    lintian_options=(--suppress-tags appstream-metadata-validation-failed)
fi
lintian --fail-on error,warning "${lintian_options[@]}" "$deb" >"$scratch/lintian.log" 2>&1 \
    || { grep -v 'root privileges' "$scratch/lintian.log"; fail "lintian"; }

# What a window manager gets for taskbars: each size as width, height and its pixels.
icon_values=0
for size in $HANOI_WINDOW_ICON_SIZES; do
    icon_values=$((icon_values + 2 + size * size))
done
wm_class=$(sed -n 's/^StartupWMClass=//p' "$scratch/root/usr/share/applications/$HANOI_APP_ID.desktop")
# Waits up to 10 s for the main window, checks its icon and the class a menu entry finds it
# by, then ends the program. The platform is named since the caller's environment may ask Qt
# for one without windows.
QT_QPA_PLATFORM=xcb sh "$(dirname "$0")/x-session.sh" bash -c '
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
    class=$(xprop -id "$id" WM_CLASS)
    [[ $class == *", \"$3\"" ]] || { echo "FAIL: $class, the menu entry expects $3" >&2; exit 1; }
' _ "$program" "$icon_values" "$wm_class"
