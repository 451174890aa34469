#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a Debian 12 machine, builds, then runs the game or its tests.
#   ./build.sh run     build and start the game
#   ./build.sh test    build and run the tests, the Windows build's under Wine among them
#   ./build.sh windows build the Windows zip and installer (the first time also Qt for them)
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
# The Windows zip and installer, cross-built against a static Qt that is built once and cached;
# the tests check them under Wine.
windows_packages=""
if [ "$what" = windows ] || [ "$what" = test ]; then
    cmake/mingw/setup-debian.sh
    windows_packages=$(cmake/mingw/build-windows.sh "$build-win" | tail -1)
    [ "$what" = test ] || { ls -l "$windows_packages"; exit 0; }
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHANOI_WINDOWS_PACKAGES="$windows_packages"
cmake --build "$build" --parallel "$(nproc)"

case "$what" in
run) exec "$build/project1" ;;
test) cd "$build" && exec ctest --output-on-failure --timeout 600 ;;
*) echo "usage: $0 run|test|windows" >&2; exit 2 ;;
esac
