#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs on a Debian 12 machine what the Windows build and its tests need, if missing: the
# MinGW-w64 compilers, Debian's host Qt tools, NSIS, Wine and the X tools the tests use; and
# a deb-src entry for the archive the machine already uses, for Qt's source package.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils nsis)
packages+=(wine64 xvfb xauth openbox xdotool x11-utils unzip fonts-liberation2 python3)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The source entries mirror the binary ones of the deb822 list, main suites and updates.
sources=/etc/apt/sources.list.d/hanoi-deb-src.sources
update=""
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # A machine may have deb822 lists, one-line lists in sources.list, or both.
    list=""
    for candidate in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$candidate" ] && grep -qE '^Types:.*\bdeb\b' "$candidate"; then
            list=$candidate
            break
        fi
    done
    if [ -n "$list" ]; then
        # The first stanza, which is the main archive's.
        awk 'BEGIN { RS = ""; ORS = "\n" } NR == 1 { sub(/Types: deb/, "Types: deb-src"); print }' \
            "$list" | $sudo tee "$sources" >/dev/null
    else
        lines=$(grep -sE '^deb ' /etc/apt/sources.list | grep -v security || true)
        [ -n "$lines" ] || { echo "setup-debian.sh: no Debian archive in the apt sources" >&2; exit 1; }
        sed 's/^deb /deb-src /' <<<"$lines" | $sudo tee /etc/apt/sources.list.d/hanoi-deb-src.list >/dev/null
    fi
    update=1
fi
if ((${#missing[@]})) || [ -n "$update" ]; then
    $sudo apt-get update
fi
if ((${#missing[@]})); then
    # sudo passes no environment on, so the variable goes in through env.
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}"
fi
