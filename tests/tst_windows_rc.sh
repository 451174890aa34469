#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows resources in the folder given: the resource script compiles with the MinGW
# resource compiler, holding the six-picture icon, the manifest and the version information in
# Russian, with its Cyrillic texts read as UTF-8; and the manifest is well-formed XML asking for
# the version 6 common controls and no elevation.
set -euo pipefail
dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# windres only needs a C preprocessor; the host's serves, so no MinGW compiler is needed.
i686-w64-mingw32-windres --preprocessor=cpp "$dir/project1.rc" -O res -o "$scratch/project1.res"
listing=$(i686-w64-mingw32-windres -i "$scratch/project1.res" -O rc)
grep -q 'RT_GROUP_ICON' <<<"$listing" || fail "no icon in the resources"
grep -q 'Has 6 elements' <<<"$listing" || fail "the icon does not hold six pictures"
grep -q 'RT_MANIFEST' <<<"$listing" || fail "no manifest in the resources"
grep -q 'VERSIONINFO' <<<"$listing" || fail "no version information in the resources"
grep -q 'BLOCK "041904B0"' <<<"$listing" || fail "the version texts are not in a Russian table"
grep -q 'VALUE "Translation", 0x419, 1200' <<<"$listing" ||
    fail "the version information does not say it is Russian in UTF-16"
# The compiler shows the texts as UTF-16 code points: «Ханойская башня» read as UTF-8.
name='L"\x0425\x0430\x043d\x043e\x0439\x0441\x043a\x0430\x044f \x0431\x0430\x0448\x043d\x044f"'
grep -qF "VALUE \"ProductName\", $name" <<<"$listing" ||
    fail "ProductName is not «Ханойская башня»: $(grep ProductName <<<"$listing")"

manifest=$dir/project1.manifest
xmllint --noout "$manifest"
value() { xmllint --xpath "string($1)" "$manifest"; }
controls='//*[local-name()="assemblyIdentity"][@name="Microsoft.Windows.Common-Controls"]'
[ "$(value "$controls/@version")" = 6.0.0.0 ] || fail "common controls not version 6.0.0.0"
[ "$(value '//*[local-name()="requestedExecutionLevel"]/@level')" = asInvoker ] \
    || fail "execution level not asInvoker"
