#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a school may pass on, in the folder of the Windows files given: the zip and the installer
# each carry the program with the game's licence, Qt's LGPL and the third-party notice, and the
# source archive the notice names lies beside them, holding the game's source and the Debian
# source package of the Qt inside, in the version the notice names.
#   tst_windows_notices.sh PACKAGES_DIR VERSION
set -euo pipefail
dir=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

zip=$dir/hanoi-tower-$version-win32.zip
setup=$dir/hanoi-tower-$version-win32-setup.exe
source=$dir/hanoi-tower-$version-source.tar.xz
notices=(LICENSE.txt LGPL-3.txt THIRD-PARTY.txt)

# The same files beside the program in the zip and in what the installer puts down.
mkdir "$scratch/zip" "$scratch/setup"
unzip -q "$zip" -d "$scratch/zip"
7z x -y -o"$scratch/setup" "$setup" >/dev/null
for where in zip setup; do
    for file in project1.exe "${notices[@]}"; do
        [ -s "$scratch/$where/$file" ] || fail "$where: no $file beside the program"
    done
done
cmp -s "$scratch/zip/project1.exe" "$scratch/setup/project1.exe" ||
    fail "the installer's project1.exe is not the zip's"

# What the texts must say.
notice=$scratch/zip/LICENSE.txt
grep -q 'GNU GENERAL PUBLIC LICENSE' "$notice" || fail "LICENSE.txt holds no GPL"
grep -q "hanoi-tower-$version-source.tar.xz" "$notice" ||
    fail "LICENSE.txt does not name the source archive"
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$scratch/zip/LGPL-3.txt" &&
    grep -q 'Version 3' "$scratch/zip/LGPL-3.txt" || fail "LGPL-3.txt holds no LGPL version 3"
for library in 'Qt 5' FreeType HarfBuzz LibPNG LibJPEG-turbo 'Data Compression Library' PCRE2 \
    'Efficient Binary-Decimal' MD4C libstdc++ libgcc winpthreads; do
    grep -qs "$library" "$scratch/zip/THIRD-PARTY.txt" ||
        fail "THIRD-PARTY.txt does not name $library"
done
grep -q 'Independent JPEG Group' "$notice" || fail "LICENSE.txt lacks libjpeg's credit"

# The source archive: the version of Qt's source it holds is the one the notice names.
debian=$(sed -n 's/.*qtbase-opensource-src \([0-9][^ ]*[0-9]\).*/\1/p' "$notice" | head -1)
[ -n "$debian" ] || fail "LICENSE.txt names no Debian version of qtbase-opensource-src"
if [ ! -f "$source" ]; then
    fail "no $(basename "$source") beside the Windows files"
else
    tar -xJf "$source" -C "$scratch"
    top=$scratch/hanoi-tower-$version-source
    [ -f "$top/CMakeLists.txt" ] || fail "the source archive holds no CMakeLists.txt"
    [ -f "$top/build.sh" ] || fail "the source archive holds no build.sh"
    dsc=$top/debian-qt-source/qtbase-opensource-src_${debian#*:}.dsc
    if [ ! -f "$dsc" ]; then
        fail "the source archive holds no $(basename "$dsc")"
    else
        # Every file the .dsc lists is there, whole.
        while read -r sum _ name; do
            file=$top/debian-qt-source/$name
            [ -f "$file" ] && [ "$(sha256sum <"$file" | cut -d' ' -f1)" = "$sum" ] ||
                fail "$name is missing or differs from the .dsc"
        done < <(sed -n '/^Checksums-Sha256:/,/^[A-Z]/{/^ /p}' "$dsc")
    fi
fi
exit $((failures > 0))
