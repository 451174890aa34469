#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Adds, on a Debian 12 machine that has none, a deb-src entry for the archive the machine
# already uses, so that Qt's source package can be fetched for the Windows build. The packages
# that build needs are installed by build.sh.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# The source entries mirror the binary ones of the deb822 list, main suites and updates.
sources=/etc/apt/sources.list.d/hanoi-deb-src.sources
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
    $sudo apt-get update
fi
