#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds project1.exe for 32-bit Windows against the static Qt of build-qt.sh (built first
# if not cached), packs the portable zip and the installer with the licence notices, and writes
# the source archive offered with them: the game as committed and Debian's source packages of the
# Qt inside and of its Russian translation. All three are in BUILD_DIR/packages/.
#   cmake/mingw/build-windows.sh [BUILD_DIR]          build-win unless given
#   cmake/mingw/build-windows.sh --64 [BUILD_DIR]     the same program for 64-bit Windows, zip and
#                                                     installer only: never shipped, it is played
#                                                     under a 64-bit Wine where no 32-bit code
#                                                     runs (build-win64 unless given)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
qt_options=()
toolchain=$here/toolchain-i686-w64-mingw32.cmake
default=build-win
if [ "${1:-}" = --64 ]; then
    qt_options=(--64)
    toolchain=$here/toolchain-x86_64-w64-mingw32.cmake
    default=build-win64
    shift
fi
build=$(realpath -m "${1:-$source_dir/$default}")

qt=$("$here/build-qt.sh" "${qt_options[@]}")
qt_sources=$("$here/build-qt.sh" "${qt_options[@]}" --source)
notices=$qt/share/hanoi-notices
debian_source=$(cat "$notices/debian-source")
echo "build-windows: Qt from Debian's qtbase-opensource-src $debian_source" >&2
mkdir -p "$build"
build=$(cd "$build" && pwd)
# Only the program and what the packages hold: the tests run on Linux and under Wine, and this
# Qt has no test library.
cmake -G Ninja -S "$source_dir" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_FIND_ROOT_PATH="$qt" -DHANOI_QT_MAJOR=5 \
    -DHANOI_QT_NOTICES="$notices" -DHANOI_QT_DEBIAN_SOURCE="$debian_source" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --parallel "$(nproc)" --target project1 >&2
rm -rf "$build/packages"
(cd "$build" && cpack -B "$build/packages" >"$build/cpack.log" 2>&1) ||
    { cat "$build/cpack.log" >&2; exit 1; }
rm -rf "$build/packages/_CPack_Packages"

if [ ${#qt_options[@]} -eq 0 ]; then
    # The source offered beside the program: what is committed, never what happens to lie in
    # the work tree, with the Qt source package beside it.
    name=$(basename "$(ls "$build"/packages/*-win32.zip)" -win32.zip)-source
    archive=$build/packages/$name.tar
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" diff --quiet HEAD ||
            echo "build-windows: uncommitted changes are not in $name.tar.xz" >&2
        git -C "$source_dir" archive --format=tar --prefix="$name/" -o "$archive" HEAD
    else
        # Without git (a source tarball, or git not installed): the tree as it is, less the
        # build folders at its top (build.sh and cmake/mingw/build-*.sh are source) and any
        # version-control folder.
        top=$(basename "$source_dir")
        tar -cf "$archive" -C "$source_dir/.." --exclude-vcs --anchored \
            --exclude="$top/build" --exclude="$top/build-*" \
            --transform="s|^$top|$name|" "$top"
    fi
    (cd "$qt_sources" && tar -rf "$archive" --transform="s|^|$name/debian-qt-source/|" \
        --owner=0 --group=0 -- *.dsc *.tar.*)
    # Qt's translation inside the program: its source as translators edit it, qtbase_ru.ts,
    # made from the very file the program carries (lconvert makes the same bytes of it again),
    # and the Debian source package the notices name, as much of it as the archive in use gives,
    # fetched once into the cache beside Qt's source. Some mirrors keep only its .dsc, some none
    # of its files, and apt-get source keeps nothing when one file fails (apt 3), so each file
    # is fetched alone; SOURCES.txt names them all with their addresses in Debian's archive.
    read -r package version <"$build/qt-translation-source"
    translation_sources=$(dirname "$qt_sources")/source-$package-$version
    if [ ! -f "$translation_sources/SOURCES.txt" ]; then
        rm -rf "$translation_sources"
        mkdir -p "$translation_sources"
        uris=$(cd "$translation_sources" &&
            apt-get source --print-uris --only-source "$package=$version" 2>/dev/null |
            sed -n "s/^'\([^']*\)' \([^ ]*\) \([0-9]*\) \(.*\)$/\2 \3 \4 \1/p") || true
        [ -n "$uris" ] || echo "build-windows: the archive knows no $package $version" >&2
        while read -r file size hash uri; do
            [ -n "$uri" ] || continue
            /usr/lib/apt/apt-helper download-file "$uri" "$translation_sources/$file" "$hash" \
                >/dev/null 2>&1 || echo "build-windows: the archive does not give $file" >&2
        done <<<"$uris"
        {
            echo "Debian source package $package $version: each file with its size, its"
            echo "checksum and the address it was fetched from. A file named here but not in this"
            echo "folder was not in the Debian archive this program was built from."
            echo
            echo "$uris"
        } >"$translation_sources/SOURCES.txt.new"
        mv "$translation_sources/SOURCES.txt.new" "$translation_sources/SOURCES.txt"
    fi
    translation=$(sed -n 's/^HANOI_QT_TRANSLATION:FILEPATH=//p' "$build/CMakeCache.txt")
    lconvert=/usr/lib/qt5/bin/lconvert
    [ -x "$lconvert" ] || lconvert=lconvert
    "$lconvert" -i "$translation" -o "$translation_sources/qtbase_ru.ts"
    (cd "$translation_sources" &&
        tar -rf "$archive" --transform="s|^|$name/debian-qttranslations-source/|" \
            --owner=0 --group=0 -- $(ls -- *.dsc *.tar.* qtbase_ru.ts SOURCES.txt 2>/dev/null))
    xz -T0 -f "$archive"
fi
ls -l "$build/project1.exe" "$build"/packages/* >&2
