#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a school may pass on, in the folder of the Windows files given: the zip and the installer
# each carry the program with the game's licence, Qt's LGPL and the third-party notice, as text
# files Windows' Notepad shows as written (UTF-8 with a byte order mark, CRLF line ends); the
# notices name every part of the program with the version of the package this machine built it
# from; and the source archive the notice names lies beside them, holding the game's source and
# the Debian source packages of the Qt inside and of its Russian translation, in the versions the
# notice names.
#   tst_windows_notices.sh PACKAGES_DIR VERSION QT_TRANSLATION
set -euo pipefail
dir=$1
version=$2
translation=$3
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

# Every text file beside the program, as Notepad of Windows 7 and 8.1 needs it: it shows a
# file with bare LF line ends as one block, and takes UTF-8 for a local code page without the
# byte order mark.
for where in zip setup; do
    while IFS= read -r -d '' file; do
        shown=${file#"$scratch/"}
        [ "$(head -c3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
            fail "$shown: no UTF-8 byte order mark"
        bare=$(tr -d '\r' <"$file" | wc -l)
        crlf=$(grep -c $'\r$' "$file" || true)
        [ "$bare" -gt 0 ] && [ "$crlf" = "$bare" ] ||
            fail "$shown: $((bare - crlf)) of $bare line ends are not CRLF"
        ! grep -q $'\r\r' "$file" || fail "$shown: doubled CR"
    done < <(find "$scratch/$where" -iname '*.txt' -print0)
done

# What the texts must say.
notice=$scratch/zip/LICENSE.txt
grep -q 'GNU GENERAL PUBLIC LICENSE' "$notice" || fail "LICENSE.txt holds no GPL"
grep -q "hanoi-tower-$version-source.tar.xz" "$notice" ||
    fail "LICENSE.txt does not name the source archive"
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$scratch/zip/LGPL-3.txt" &&
    grep -q 'Version 3' "$scratch/zip/LGPL-3.txt" || fail "LGPL-3.txt holds no LGPL version 3"
for library in 'Qt 5' HarfBuzz LibPNG LibJPEG-turbo 'Data Compression Library' PCRE2 \
    'Efficient Binary-Decimal' libstdc++ libgcc winpthreads; do
    grep -qs "$library" "$scratch/zip/THIRD-PARTY.txt" ||
        fail "THIRD-PARTY.txt does not name $library"
done
# Nor what the program's Qt is built without (cmake/mingw/build-qt.sh): FreeType, the Markdown
# reader and the East Asian codecs.
while IFS= read -r title; do
    fail "THIRD-PARTY.txt names $title, which project1.exe does not hold"
done < <(tr -d '\r' <"$scratch/zip/THIRD-PARTY.txt" |
    grep -E '^(Freetype 2|MD4C|Text Codecs?: (Big5|EUC-JP|EUC-KR|ISO 2022-JP|Shift-JIS|GBK))')
grep -q 'Independent JPEG Group' "$notice" || fail "LICENSE.txt lacks libjpeg's credit"

# Each Debian package THIRD-PARTY.txt names ("Debian package NAME VERSION"), in the version this
# machine has, with the upstream release in its section's title.
third_party=$(tr -d '\r' <"$scratch/zip/THIRD-PARTY.txt")
upstream() { sed -E 's/^[0-9]+://; s/-[^-]*$//' <<<"$1"; }
for part in 'Russian translation' 'GCC' 'MinGW-w64'; do
    section=$(awk -v part="$part" '/^=+$/ { rule++; next }
        rule % 2 == 1 { inside = index($0, part) > 0 } inside' <<<"$third_party")
    title=$(head -1 <<<"$section")
    named=$(sed -n 's/^Debian packages\{0,1\} //p' <<<"$section" | tr ',' '\n')
    [ -n "$named" ] || { fail "THIRD-PARTY.txt names no Debian package for $part"; continue; }
    while read -r package package_version; do
        here=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null) || here="not installed"
        [ "$package_version" = "$here" ] ||
            fail "THIRD-PARTY.txt: $package $package_version, where this machine has $here"
        release=$(upstream "$package_version")
        [[ " $title " == *" $release "* ]] ||
            fail "THIRD-PARTY.txt: '$title' is not release $release of $package"
    done <<<"$named"
done
# Qt's translation inside the program: the package that holds the file the program carries, with
# the licence its Debian copyright file gives.
package=$(dpkg-query -S "$translation" | cut -d: -f1)
grep -q "^Debian package $package $(dpkg-query -W -f='${Version}' "$package")\$" <<<"$third_party" ||
    fail "THIRD-PARTY.txt does not name $package, which holds $translation"
licence=$(awk '/^Files: \*$/ { files = 1 } files && /^License:/ { sub(/^License: */, ""); print; exit }' \
    "/usr/share/doc/$package/copyright")
grep -qF "Licence: $licence" <<<"$third_party" ||
    fail "THIRD-PARTY.txt does not give $package's licence '$licence'"
translation_source=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package")
grep -qF "$translation_source" "$notice" ||
    fail "LICENSE.txt does not name the translation's source package $translation_source"

# in_archive FOLDER PACKAGE VERSION: the source package's .dsc is in FOLDER of the source
# archive, with every file it lists, whole.
in_archive() {
    local folder=$top/$1 dsc=$top/$1/${2}_${3#*:}.dsc sum name
    if [ ! -f "$dsc" ]; then
        fail "the source archive holds no $1/$(basename "$dsc")"
        return
    fi
    while read -r sum _ name; do
        [ -f "$folder/$name" ] && [ "$(sha256sum <"$folder/$name" | cut -d' ' -f1)" = "$sum" ] ||
            fail "$1/$name is missing or differs from the .dsc"
    done < <(sed -n '/^Checksums-Sha256:/,/^[A-Z]/{/^ /p}' "$dsc")
}

# The source archive: the versions of the source packages it holds are those the notice names.
debian=$(sed -n 's/.*qtbase-opensource-src \([0-9][^ ]*[0-9]\).*/\1/p' "$notice" | head -1)
[ -n "$debian" ] || fail "LICENSE.txt names no Debian version of qtbase-opensource-src"
if [ ! -f "$source" ]; then
    fail "no $(basename "$source") beside the Windows files"
else
    tar -xJf "$source" -C "$scratch"
    top=$scratch/hanoi-tower-$version-source
    [ -f "$top/CMakeLists.txt" ] || fail "the source archive holds no CMakeLists.txt"
    [ -f "$top/build.sh" ] || fail "the source archive holds no build.sh"
    in_archive debian-qt-source qtbase-opensource-src "$debian"
    # The translation's source: qtbase_ru.ts, from which lconvert makes the program's file again,
    # and the .dsc of the Debian package the notice names (its other files where the archive
    # in use gave them).
    folder=$top/debian-qttranslations-source
    lconvert=/usr/lib/qt5/bin/lconvert
    [ -x "$lconvert" ] || lconvert=lconvert
    if [ ! -f "$folder/qtbase_ru.ts" ]; then
        fail "the source archive holds no debian-qttranslations-source/qtbase_ru.ts"
    elif ! "$lconvert" -i "$folder/qtbase_ru.ts" -o "$scratch/back.qm" ||
        ! cmp -s "$scratch/back.qm" "$translation"; then
        fail "qtbase_ru.ts does not make $translation again"
    fi
    # SOURCES.txt lists every file apt knows of that package ("FILE SIZE ALGO:SUM URI"); each is
    # in the folder, whole, or the archive of this machine does not give it either (mirrors keep
    # some of a source package's files only, or none).
    listing=$folder/SOURCES.txt
    entry='^[^ ]+ [0-9]+ [A-Za-z0-9]+:[0-9a-f]+ [a-z]+:'
    if [ ! -f "$listing" ]; then
        fail "the source archive holds no debian-qttranslations-source/SOURCES.txt"
    else
        known=$(apt-get source --print-uris --only-source "${translation_source/ /=}" 2>/dev/null |
            grep -c "^'") || true
        listed=$(grep -cE "$entry" "$listing") || true
        [ "$listed" = "$known" ] ||
            fail "SOURCES.txt lists $listed files of $translation_source, apt knows $known"
        dsc=${translation_source% *}_${translation_source##*[ :]}.dsc
        [ "$known" = 0 ] || grep -q "^$dsc " "$listing" || fail "SOURCES.txt does not list $dsc"
        while read -r file _ hash uri; do
            if [ -f "$folder/$file" ]; then
                algorithm=${hash%%:*}
                [ "$("${algorithm,,}sum" <"$folder/$file" | cut -d' ' -f1)" = "${hash#*:}" ] ||
                    fail "debian-qttranslations-source/$file differs from SOURCES.txt"
            elif /usr/lib/apt/apt-helper download-file "$uri" "$scratch/$file" "$hash" \
                >/dev/null 2>&1; then
                fail "the archive gives $file, which the source archive lacks"
            fi
        done < <(grep -E "$entry" "$listing")
    fi
fi
exit $((failures > 0))
