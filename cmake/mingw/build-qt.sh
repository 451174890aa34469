#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds static Qt (qtbase) for 64-bit Windows from Debian's own qt6-base source with Debian's
# MinGW-w64 and Debian's host tools, once per version and set of flags, into a cache outside
# the work tree. Prints the installed prefix as its last line.
#   cmake/mingw/build-qt.sh            build if not cached, print the prefix
#   cmake/mingw/build-qt.sh --prefix   only print where the prefix is (or would be)
# Needs: deb-src for the archive in use, mingw-w64 posix compilers, qt6-base-dev-tools, ninja.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
version=6.4.2
cache_root=${HANOI_QT_CACHE:-/var/cache/hanoi-tower}
jobs=${HANOI_QT_JOBS:-2}

# Core, Gui, Widgets, the Windows platform plugin, the styles, PNG and JPEG: everything else off.
# OpenGL stays at its default (dynamic): the Windows platform plugin of 6.4 does not compile
# without it.
flags=(
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_glib=OFF
    -DFEATURE_png=ON
    -DFEATURE_jpeg=ON
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_static_runtime=ON
    # Debian's source leaves out the Wacom tablet header: its licence forbids changes. Direct2D
    # stays on although its platform plugin is not used: QtGui builds the DirectWrite font
    # engine, which the Windows platform plugin needs, only with it.
    -DFEATURE_tabletevent=OFF
)
key=$( (printf '%s\n' "$version" "${flags[@]}"; cat "$here/toolchain-x86_64-w64-mingw32.cmake") |
    sha256sum | cut -c1-12)
prefix=$cache_root/qt-$version-mingw64-static-$key

if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
mkdir -p "$cache_root"
# One build at a time per prefix; whoever waited finds it made.
exec 9>"$prefix.lock"
flock 9
if [ -x "$prefix/bin/qt-cmake" ]; then
    echo "build-qt: cached $prefix" >&2
    echo "$prefix"
    exit 0
fi

# A failed build keeps its tree, and the next run goes on from where it stopped.
work=$cache_root/build-$version-$key
log=$cache_root/qt-$version-mingw64-static-$key.log
mkdir -p "$work"
say() { echo "build-qt: $(date +%T) $*" >&2; }
start=$(date +%s)
say "log in $log"

if [ ! -d "$work/build" ]; then
    say "fetching Debian's qt6-base source"
    rm -rf "${work:?}"/*
    (cd "$work" && apt-get source --only-source qt6-base) >"$log" 2>&1 ||
        { tail -20 "$log" >&2; exit 1; }
fi
src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-*" | head -1)
[[ $src == "$work/qt6-base-$version" || $src == "$work/qt6-base-$version+"* ]] ||
    { say "Debian's source is not Qt $version: ${src:-nothing} in $work"; exit 1; }

# Debian keeps its CMake packages in the multiarch directory, not under $QT_HOST_PATH/lib/cmake.
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
say "configuring"
cmake -G Ninja -S "$src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-x86_64-w64-mingw32.cmake" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
    "${flags[@]}" >>"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }

say "building with $jobs jobs (about 25 minutes on 2 cores)"
# Ninja's [done/total] lines become a progress line every 10 %.
progress() {
    local line last=0 p
    while IFS= read -r line; do
        echo "$line" >>"$log"
        [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
        p=$((BASH_REMATCH[1] * 10 / BASH_REMATCH[2] * 10))
        if ((p > last)); then
            last=$p
            say "$p % (${BASH_REMATCH[1]}/${BASH_REMATCH[2]})"
        fi
    done
}
nice -n 10 cmake --build "$work/build" --parallel "$jobs" 2>&1 | progress
[ "${PIPESTATUS[0]}" -eq 0 ] || { grep -m5 -A10 'FAILED:' "$log" >&2; exit 1; }

say "installing"
rm -rf "$prefix.partial"
cmake --install "$work/build" >>"$log" 2>&1 || { tail -20 "$log" >&2; exit 1; }
mv "$prefix.partial" "$prefix"
rm -rf "$work"
say "done in $((($(date +%s) - start) / 60)) min, $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
