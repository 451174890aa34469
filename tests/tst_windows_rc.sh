#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows resources in the folder given: the resource script compiles with the MinGW
# resource compiler, holding the six-picture icon and the manifest, and the manifest is
# well-formed XML asking for the version 6 common controls and no elevation.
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

manifest=$dir/project1.manifest
xmllint --noout "$manifest"
value() { xmllint --xpath "string($1)" "$manifest"; }
controls='//*[local-name()="assemblyIdentity"][@name="Microsoft.Windows.Common-Controls"]'
[ "$(value "$controls/@version")" = 6.0.0.0 ] || fail "common controls not version 6.0.0.0"
[ "$(value '//*[local-name()="requestedExecutionLevel"]/@level')" = asInvoker ] \
    || fail "execution level not asInvoker"
