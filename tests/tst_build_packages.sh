#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What ./build.sh asks apt for on a machine that has none of its packages, run by a user with
# sudo: `run` asks only for packages whose files building or running the game uses, apt gets
# DEBIAN_FRONTEND=noninteractive through sudo, `test linux` asks for nothing that only the
# Windows build needs, and a wrong argument stops it before anything.
# Arguments: the source folder and a build tree configured from it.
set -euo pipefail
source=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stand-ins first on PATH: nothing is installed, the user is not root, sudo drops the caller's
# environment as the real one does, and apt-get writes down what it is asked to install, then
# fails, which stops build.sh there.
fake=$scratch/bin
mkdir "$fake"
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$fake/id"
printf '#!/bin/sh\n[ "$1" = -v ] && exit 0\nexec env -i PATH="$PATH" "$@"\n' >"$fake/sudo"
cat >"$fake/apt-get" <<EOF
#!/bin/sh
[ "\$1" = update ] && exit 0
echo "\${DEBIAN_FRONTEND:-unset} \$*" >"$scratch/apt-get"
exit 1
EOF
chmod +x "$fake"/*

# Runs build.sh with the arguments given in the stand-ins' world; its exit status is the
# function's.
sandboxed() {
    rm -f "$scratch/apt-get"
    PATH=$fake:$PATH BUILD_DIR=$scratch/build "$source/build.sh" "$@" >"$scratch/out" 2>&1
}

for wrong in bogus "run linux" "test windows" "test linux now"; do
    read -ra words <<<"$wrong"
    status=0
    sandboxed "${words[@]}" || status=$?
    [ "$status" = 2 ] || fail "build.sh $wrong: exit status $status, not 2"
    [ ! -e "$scratch/apt-get" ] && [ ! -e "$scratch/build" ] \
        || fail "build.sh $wrong went on past its arguments"
done

sandboxed run && fail "build.sh run went on past a failed apt-get"
[ -e "$scratch/apt-get" ] || { cat "$scratch/out"; fail "build.sh run never called apt-get install"; }
read -r frontend command options <"$scratch/apt-get"
[ "$frontend $command" = "noninteractive install" ] \
    || fail "apt-get was called as: $(cat "$scratch/apt-get")"
packages=$(tr ' ' '\n' <<<"$options" | grep -v '^-')

# The files the game's build and the running game use: the tools, Qt's Widgets package for
# CMake, and the font that answers for Arial.
used=("$(command -v cmake)" "$(command -v make)" "$(command -v g++)"
    "$(sed -n 's/^Qt6Widgets_DIR:PATH=//p' "$build/CMakeCache.txt")"
    "$(fc-match -f '%{file}' Arial)")
owners=$(dpkg -S "${used[@]}" | sed 's/: .*//' | tr ',' '\n' | sed 's/^ *//; s/:.*//')
for package in $packages; do
    grep -qxF "$package" <<<"$owners" \
        || fail "build.sh run installs $package, which neither the build nor the game uses"
done

sandboxed test linux && fail "build.sh test linux went on past a failed apt-get"
[ -e "$scratch/apt-get" ] || { cat "$scratch/out"; fail "build.sh test linux never called apt-get"; }
if windows=$(grep -oE '[^ ]*(mingw|wine|nsis)[^ ]*' "$scratch/apt-get"); then
    fail "build.sh test linux installs what the Windows build needs: ${windows//$'\n'/ }"
fi
