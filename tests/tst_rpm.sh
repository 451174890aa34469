#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The RPM package made by cpack from the build tree given, against the Debian package made
# beside it: the same files, Requires found in the program itself, the licence and both
# descriptions; rpmlint finds no error. HANOI_QT_MAJOR comes from the build.
set -euo pipefail
build=$1
rpmlint_config=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G 'DEB;RPM' --config "$build/CPackConfig.cmake" -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
debs=("$scratch"/out/*.deb)
rpms=("$scratch"/out/*.rpm)
rpm=${rpms[0]}

# Files, not folders: the system owns /usr/share/man and the like, not the package.
dpkg-deb -c "${debs[0]}" | awk '!/^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$scratch/deb"
rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" \
    | awk '!/^d/ { print $2 }' | sort >"$scratch/rpm"
diff -u "$scratch/deb" "$scratch/rpm" >&2 || fail "the RPM's files differ from the Debian package's"

requires=$(rpm -qp --requires "$rpm")
qt=$HANOI_QT_MAJOR
for library in "libQt${qt}Widgets.so.$qt" "libQt${qt}Gui.so.$qt" "libQt${qt}Core.so.$qt" libc.so.6; do
    grep -q "^$library()" <<<"$requires" || fail "Requires lacks $library: $requires"
done
licence=$(rpm -qp --qf '%{LICENSE}' "$rpm")
[ "$licence" = GPL-3.0-or-later ] || fail "License: $licence"
description=$(rpm -qp --qf '%{DESCRIPTION}' "$rpm")
grep -q 'informatics lessons' <<<"$description" && grep -q 'уроков информатики' <<<"$description" \
    || fail "the description is not in English and Russian: $description"

# rpmlint fails on errors alone.
rpmlint -c "$rpmlint_config" "$rpm" >"$scratch/rpmlint.log" 2>&1 \
    || { cat "$scratch/rpmlint.log"; fail "rpmlint"; }
