#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game in Release beside the usual build and prints, in one run, its start-up and
# memory against a bare Qt window, the cost of moves and new games, how long a large paste keeps
# the pupil waiting, and the binary's size.
# Needs only what ./build.sh installs.
#   ./bench/run.sh [RUNS]       RUNS start-ups of each program, 20 unless given
#   BUILD_DIR=...               the Release build folder, build-release unless given
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
build=${BUILD_DIR:-build-release}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target project1 bare bare_menus startup moves paste \
    >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Qt wants a private runtime folder; without one it says so on every start.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}
xvfb=(xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24")
echo "Machine: $(nproc) x $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
    "Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), $(date -u +%F)"
echo
env -u QT_QPA_PLATFORM "${xvfb[@]}" "$build/bench/startup" --runs "$runs" \
    "$build/project1" "$build/bench/bare" "$build/bench/bare_menus"
echo
env -u QT_QPA_PLATFORM "${xvfb[@]}" "$build/bench/moves"
echo
env -u QT_QPA_PLATFORM "${xvfb[@]}" "$build/bench/paste" 16 1024
echo

strip -o "$scratch/project1" "$build/project1"
echo "Binary size of project1 (Release)"
echo "  not stripped  $(stat -c %s "$build/project1") bytes"
echo "  stripped      $(stat -c %s "$scratch/project1") bytes"
