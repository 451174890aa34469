#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game in Release beside the usual build and prints, in one run, its start-up and
# memory against a bare Qt window and against the same window showing the game's text, the
# cost of moves and new games, how long a large paste keeps the pupil waiting, and the
# binary's size. Needs what ./build.sh test installs.
#   ./bench/run.sh [RUNS [PROGRAM...]]
#       RUNS        start-ups of each program, 20 unless given
#       PROGRAM     more programs started in the same interleaved runs, such as the game built
#                   from an earlier commit, each set against the others
#   BUILD_DIR=...   the Release build folder, build-release unless given
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
shift || true
build=${BUILD_DIR:-build-release}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target project1 bare text_floor startup moves paste \
    >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Qt wants a private runtime folder; without one it says so on every start.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}
# Every program runs under one session bus, as on a desktop. Without one, libdbus would try to
# start a bus for each program that asks for accessibility (the menu bar and accessible names
# do), on the clock of some programs and not others.
xvfb=(dbus-run-session -- xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24")
echo "Machine: $(nproc) x $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
    "Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), $(date -u '+%F %H:%M UTC')"
echo "Load before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS "${xvfb[@]}" "$build/bench/startup" \
    --runs "$runs" "$build/project1" "$build/bench/bare" "$build/bench/text_floor" "$@"
echo "Load after the start-ups: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
if command -v valgrind >/dev/null; then
    bench/firstpaint.sh "$build/project1" "$build/bench/bare" "$build/bench/text_floor" "$@"
else
    echo "Instructions to the first paint: skipped, valgrind is not installed"
fi
echo
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS "${xvfb[@]}" "$build/bench/moves"
echo
env -u QT_QPA_PLATFORM "${xvfb[@]}" "$build/bench/paste" 16 1024
echo

strip -o "$scratch/project1" "$build/project1"
echo "Binary size of project1 (Release)"
echo "  not stripped  $(stat -c %s "$build/project1") bytes"
echo "  stripped      $(stat -c %s "$scratch/project1") bytes"
