#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a Debian 12 machine, builds, then runs the game or its tests.
#   ./build.sh run     build and start the game
#   ./build.sh test    build and run the tests
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-run}

packages=(cmake make g++ qt6-base-dev fonts-liberation2 xvfb xauth libx11-dev)
# The packaging tests: validators, the Windows resource compiler, cpack's .deb tools and X probes.
packages+=(desktop-file-utils appstream binutils-mingw-w64-x86-64 dpkg-dev file x11-utils
    libxml2-utils)
# The accessibility tests: a D-Bus session, the AT-SPI bus and a client that reads it.
packages+=(dbus-daemon at-spi2-core python3-pyatspi)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"

case "$what" in
run) exec "$build/project1" ;;
test)
    # In parallel: a test that starts an X server or a bus gets its own (tests/x-session.sh).
    ctest --test-dir "$build" --output-on-failure --timeout 600 --parallel "$(nproc)"
    # The in-process tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
    # in a folder of their own: a leak, a bad memory access or undefined behaviour fails them.
    # Unoptimised, which builds in about half the time and runs about as fast, with assertions.
    cmake -S . -B "$build-asan" -DHANOI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    cmake --build "$build-asan" --parallel "$(nproc)"
    exec ctest --test-dir "$build-asan" --output-on-failure --timeout 600 --parallel "$(nproc)"
    ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
