#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds project1.exe for 64-bit Windows against the static Qt of build-qt.sh (built
# first if not cached) and packs the portable zip and the installer. Prints the folder that
# holds them as its last line.
#   cmake/mingw/build-windows.sh [BUILD_DIR]      build-win unless given
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$source_dir/build-win}")

qt=$("$here/build-qt.sh" | tail -1)
mkdir -p "$build"
build=$(cd "$build" && pwd)
# The prefix may have been built from another checkout: its toolchain is chained to this one's.
# Tests stay on, so the configure shows they do on Windows; only the program and what the
# packages hold is built.
"$qt/bin/qt-cmake" -G Ninja -S "$source_dir" -B "$build" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/toolchain-x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --parallel 2 --target project1 >&2
(cd "$build" && cpack -B "$build/packages" >"$build/cpack.log" 2>&1) ||
    { cat "$build/cpack.log" >&2; exit 1; }
rm -rf "$build/packages/_CPack_Packages"
ls -l "$build/project1.exe" "$build"/packages/*.zip "$build"/packages/*.exe >&2
echo "$build/packages"
