#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What ./build.sh asks apt for on a machine that has none of its packages, run by a user with
# sudo: `run` asks for exactly the packages whose files building or running the game uses, with
# Qt 6 where apt offers it and otherwise Qt 5.15, which it then configures for; `test linux`
# asks for nothing that only the Windows build needs; apt gets DEBIAN_FRONTEND=noninteractive
# through sudo, and a wrong argument stops it before anything.
# Argument: the source folder.
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stand-ins first on PATH: nothing is installed, the user is not root, sudo drops the caller's
# environment as the real one does, apt-cache says of qt6-base-dev what $scratch/policy holds
# (and asks the real one anything else),
# apt-get writes down what it is asked to install and exits with the status in
# $scratch/apt-status, and cmake writes down how it is called, then fails, which stops build.sh
# there.
fake=$scratch/bin
mkdir "$fake"
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$fake/id"
printf '#!/bin/sh\n[ "$1" = -v ] && exit 0\nexec env -i PATH="$PATH" "$@"\n' >"$fake/sudo"
cat >"$fake/apt-cache" <<EOF
#!/bin/sh
[ "\$*" = "policy qt6-base-dev" ] && exec cat "$scratch/policy"
exec /usr/bin/apt-cache "\$@"
EOF
cat >"$fake/apt-get" <<EOF
#!/bin/sh
[ "\$1" = update ] && exit 0
echo "\${DEBIAN_FRONTEND:-unset} \$*" >"$scratch/apt-get"
exit \$(cat "$scratch/apt-status")
EOF
cat >"$fake/cmake" <<EOF
#!/bin/sh
echo "\$*" >"$scratch/cmake"
exit 1
EOF
chmod +x "$fake"/*

# Runs build.sh with the arguments given in the stand-ins' world; its exit status is the
# function's.
sandboxed() {
    rm -f "$scratch/apt-get" "$scratch/cmake"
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

offered='qt6-base-dev:
  Installed: (none)
  Candidate: 6.4.2+dfsg-21
  Version table:'
echo "$offered" >"$scratch/policy"
echo 100 >"$scratch/apt-status"
sandboxed run && fail "build.sh run went on past a failed apt-get"
[ -e "$scratch/apt-get" ] || { cat "$scratch/out"; fail "build.sh run never called apt-get install"; }
[ ! -e "$scratch/cmake" ] || fail "build.sh run configured after a failed apt-get"

# row NAME POLICY QT: where apt-cache says POLICY of qt6-base-dev, build.sh run asks apt for
# the packages that hold the files the game's build and the running game use with Qt QT, and no
# other, then configures for QT; Qt 5 it names on one line of its output.
row() {
    local name=$1 qt=$3 frontend command options packages owners configured said
    printf '%s' "$2" >"$scratch/policy"
    echo 0 >"$scratch/apt-status"
    sandboxed run && fail "$name: build.sh run went on past a failed cmake"
    [ -e "$scratch/apt-get" ] || { cat "$scratch/out"; fail "$name: apt-get install never called"; }
    read -r frontend command options <"$scratch/apt-get"
    [ "$frontend $command" = "noninteractive install" ] \
        || fail "$name: apt-get was called as: $(cat "$scratch/apt-get")"
    packages=$(tr ' ' '\n' <<<"$options" | grep -v '^-' | sort)

    # The tools, Qt's Widgets package for CMake and Qt's Russian translation the game loads, with
    # Qt 5 the header of the X library that the game reads the desktop's dpi with
    # (windows/qtcompat.cpp), and the font that answers for Arial.
    local used=("$(command -v cmake)" "$(command -v make)" "$(command -v g++)"
        "*/Qt${qt}WidgetsConfig.cmake" "/usr/share/qt$qt/translations/qtbase_ru.qm"
        "$(fc-match -f '%{file}' Arial)")
    [ "$qt" = 6 ] || used+=(/usr/include/xcb/xcb.h)
    # Which packages hold them is known only where they are installed: on a system with Qt 5.15
    # alone the Qt 6 rows cannot be judged.
    if owners=$(dpkg -S "${used[@]}" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' |
        sed 's/^ *//; s/:.*//' | sort -u); then
        [ "$packages" = "$owners" ] || fail "$name: build.sh run installs ${packages//$'\n'/ }" \
            "where the build and the game use the files of ${owners//$'\n'/ }"
    else
        echo "$name: the files of Qt $qt are not installed here; its packages are not compared"
    fi

    configured=$(cat "$scratch/cmake")
    said=$(grep -c 'Qt 5' "$scratch/out" || true)
    if [ "$qt" = 5 ]; then
        grep -qw -- -DHANOI_QT_MAJOR=5 <<<"$configured" || fail "$name: configured as: $configured"
        [ "$said" = 1 ] || fail "$name: Qt 5 named on $said lines: $(cat "$scratch/out")"
    else
        ! grep -q HANOI_QT_MAJOR <<<"$configured" || fail "$name: configured as: $configured"
        [ "$said" = 0 ] || fail "$name: Qt 5 named: $(cat "$scratch/out")"
    fi
}

row "Qt 6 offered" "$offered" 6
# Once installed, apt-cache goes on past the Candidate line with its version table: build.sh
# must read all it says (a long table here) and not take the reader's early exit for no Qt 6.
row "Qt 6 installed, a long version table after the candidate" "qt6-base-dev:
  Installed: 6.4.2+dfsg-21
  Candidate: 6.4.2+dfsg-21
  Version table:
$(for i in $(seq 4000); do echo " *** 6.4.2+dfsg-21 500 http://deb.debian.org/debian main amd64 Packages"; done)" 6
row "Qt 6 known, without a candidate" 'qt6-base-dev:
  Installed: (none)
  Candidate: (none)
  Version table:' 5
row "Qt 6 unknown" '' 5

echo 100 >"$scratch/apt-status"
sandboxed test linux && fail "build.sh test linux went on past a failed apt-get"
[ -e "$scratch/apt-get" ] || { cat "$scratch/out"; fail "build.sh test linux never called apt-get"; }
if windows=$(grep -oE '[^ ]*(mingw|wine|nsis)[^ ]*' "$scratch/apt-get"); then
    fail "build.sh test linux installs what the Windows build needs: ${windows//$'\n'/ }"
fi

# Where apt offers no Qt 6, the tests too are built against Qt 5.15: apt is asked for no Qt 6
# package, and the build is configured for Qt 5.
printf '' >"$scratch/policy"
echo 0 >"$scratch/apt-status"
sandboxed test linux && fail "build.sh test linux went on past a failed cmake"
if qt6=$(grep -oE 'qt6[^ ]*' "$scratch/apt-get"); then
    fail "build.sh test linux without Qt 6 asks for ${qt6//$'\n'/ }"
fi
grep -qw -- -DHANOI_QT_MAJOR=5 "$scratch/cmake" \
    || fail "build.sh test linux without Qt 6 configured as: $(cat "$scratch/cmake")"

# A test run that fails does not stop the others; the command ends with the closing lines that
# count the failures, and fails. Here everything is installed, cmake and cpack succeed, and the
# main run of ctest has one failure out of three.
done_fake=$scratch/done
mkdir "$done_fake"
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$done_fake/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$done_fake/cmake"
printf '#!/bin/sh\nexit 0\n' >"$done_fake/cpack"
cat >"$done_fake/ctest" <<EOF
#!/bin/sh
case "\$*" in
*"$scratch/build "*)
    echo "67% tests passed, 1 tests failed out of 3"
    exit 8 ;;
esac
echo "100% tests passed, 0 tests failed out of 2"
EOF
chmod +x "$done_fake"/*
echo "$offered" >"$scratch/policy"
status=0
PATH=$done_fake:$fake:$PATH BUILD_DIR=$scratch/build "$source/build.sh" test linux \
    >"$scratch/out" 2>&1 || status=$?
[ "$status" != 0 ] || fail "build.sh test linux passed with a failing test"
closing=$(tail -2 "$scratch/out")
[ "$closing" = "проверки: пройдено 6, не пройдено 1
tests: 6 passed, 1 failed" ] || fail "build.sh test linux ended with: $(tail -5 "$scratch/out")"
grep -q '^\[asan-test\]' "$scratch/out" || fail "a failing run stopped the others: $(cat "$scratch/out")"

# A build folder that root left in a user's clone is reported with its owner, before apt and
# without the log of an earlier run. As root the script runs as nobody in a folder root owns;
# as anyone else, in a folder without write permission. build.sh needs nothing beside itself
# before that check.
mkdir -p "$scratch/src" "$scratch/build/logs"
cp "$source/build.sh" "$scratch/src/"
echo "an old log that went well" >"$scratch/build/logs/configure.log"
if [ "$(id -u)" = 0 ]; then
    chmod 755 "$scratch" "$scratch/src"
    as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    owner=root
else
    chmod a-w "$scratch/build/logs"
    as_other=()
    owner=$(id -un)
fi
status=0
"${as_other[@]}" env PATH="$fake:$PATH" BUILD_DIR="$scratch/build" "$scratch/src/build.sh" run \
    >"$scratch/out" 2>&1 || status=$?
chmod -R u+w "$scratch/build"
[ "$status" = 1 ] || fail "build.sh run in an unwritable build folder: exit status $status: $(cat "$scratch/out")"
! grep -q '^\[apt\]' "$scratch/out" || fail "build.sh run went on to apt: $(cat "$scratch/out")"
grep -q "нельзя изменить.*$owner" "$scratch/out" && grep -q "cannot be written.*$owner" "$scratch/out" \
    || fail "build.sh run did not say the folder is unwritable and whose it is: $(cat "$scratch/out")"
! grep -q 'went well' "$scratch/out" || fail "build.sh run showed an old log: $(cat "$scratch/out")"
