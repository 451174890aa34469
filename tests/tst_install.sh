#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under /usr from the build tree given: the files it lists in the
# build's install_manifest.txt are the files installed, the desktop entry and the metainfo pass
# their validators, and the names they give lead to the installed files.
# HANOI_APP_ID and HANOI_ICON_SIZES come from the build (tests/CMakeLists.txt).
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
# The manifest names each file by its place under the prefix, without DESTDIR.
installed=$(cd "$root" && find . ! -type d | sed 's/^\.//' | sort)
listed=$(sort "$build/install_manifest.txt")
[ "$installed" = "$listed" ] \
    || fail "install_manifest.txt lists other files than are installed: $(diff <(echo "$listed") <(echo "$installed"))"
share=$root/usr/share
entry=$share/applications/$HANOI_APP_ID.desktop
metainfo=$share/metainfo/$HANOI_APP_ID.metainfo.xml

desktop-file-validate "$entry"
# A build not told the game's web page ships a metainfo without one. AppStream 1.0 warns of that
# (url-homepage-missing) and lets the warning be lowered for a component that has no page;
# AppStream 0.16 neither warns nor knows the tag.
if grep -q '<url type="homepage">' "$metainfo"; then
    appstreamcli validate --no-net "$metainfo"
elif ! appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" \
    >"$root/appstream.log" 2>&1; then
    grep -q "'url-homepage-missing' is not recognized" "$root/appstream.log" \
        || { cat "$root/appstream.log"; fail "appstreamcli validate"; }
    appstreamcli validate --no-net "$metainfo"
fi
# Software centres show the summary on a line: AppStream 1.0 refuses one over 90 bytes, where
# a Russian letter takes two; AppStream 0.16 has no limit at all.
mapfile -t summaries < <(sed -n 's|.*<summary[^>]*>\(.*\)</summary>.*|\1|p' "$metainfo")
((${#summaries[@]})) || fail "the metainfo has no summary"
for summary in "${summaries[@]}"; do
    bytes=$(printf %s "$summary" | wc -c)
    ((bytes <= 90)) || fail "a summary of $bytes bytes, over 90: $summary"
done

exec=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$root/usr/bin/$exec" ] || fail "Exec=$exec is not an installed program"
try_exec=$(sed -n 's/^TryExec=//p' "$entry")
[ "$try_exec" = "$exec" ] || fail "TryExec=$try_exec, Exec=$exec"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in $HANOI_ICON_SIZES; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    file -b "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" \
        || fail "$png is not a $size px RGBA picture"
done
