#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows program under Wine against an empty main window built with the same
# static Qt and options (the target bare of the Windows build): the time to the window's map,
# the processor time, and the memory at that moment, resident and private, as ratios game /
# bare. Wine's own start-up weighs on both alike: one Wine server is kept running for all runs.
# Run it after ./build.sh test (or cmake/mingw/build-windows.sh), which made the build folder.
#   bench/wine.sh [RUNS [WINDOWS_BUILD_DIR]]
#       RUNS               start-ups of each program, 20 unless given
#       WINDOWS_BUILD_DIR  build-win where this machine runs 32-bit programs, else build-win64
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
build=${2:-}
if [ -z "$build" ]; then
    build=build-win
    [ -d build-win64 ] && build=build-win64
fi
build=$(realpath "$build")
linux=${BUILD_DIR:-build-release}

cmake --build "$build" --target project1 bare >/dev/null
cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$linux" --target startup >/dev/null
case $(objdump -f "$build/project1.exe") in
*pei-x86-64*) loader=/usr/lib/wine/wine64 ;;
*) loader=/usr/lib/wine/wine ;;
esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Each program through a script that execs Wine: the process keeps the id its window carries.
for program in project1 bare; do
    printf '#!/bin/sh\nexec %s %s\n' "$loader" "$build/$program.exe" >"$scratch/$program"
    chmod +x "$scratch/$program"
done
echo "Machine: $(nproc) x $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
    "$("$loader" --version), $(date -u '+%F %H:%M UTC')"
echo "Files: project1.exe $(stat -c %s "$build/project1.exe") bytes," \
    "bare.exe $(stat -c %s "$build/bare.exe") bytes"
echo "Load before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
# As on Linux, no window manager; Wine's server and its services are started once, before the
# clock runs for anyone.
HANOI_WINE_WM=none tests/wine-session.sh "$loader" sh -c '"$(dirname "$HANOI_WINE")/wineserver" -p &&
    "$HANOI_WINE" cmd /c exit && exec "$@"' sh \
    "$linux/bench/startup" --runs "$runs" --pair "$scratch/project1" "$scratch/bare"
echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
