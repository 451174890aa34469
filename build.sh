#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a Debian 12 machine, builds, then starts the game or tests it.
#   ./build.sh run     what building and running needs; builds the game alone and starts it
#   ./build.sh test    also the test tools; builds everything, runs the tests, makes the packages,
#                      and does what windows does, its tests under Wine among them
#   ./build.sh windows the Windows zip and installer in build-win/packages/ (the first time also
#                      a static Qt for them, about 25 minutes, kept in /var/cache/hanoi-tower)
# Run as root or as a user who may use sudo. Each step prints a line or two; its full output
# is kept in build/logs/ (BUILD_DIR=... chooses another folder) and shown if the step fails.
set -euo pipefail

usage() {
    echo "usage: $0 run|test|windows" >&2
    exit 2
}
[ $# -eq 1 ] || usage
case $1 in
run | test | windows) what=$1 ;;
*) usage ;;
esac
cd "$(dirname "$0")"

# Building and running the game: the compiler, CMake, the font that stands in for Arial with the
# same metrics, and Qt's Widgets with its tools: Qt 6's, or where the system offers no Qt 6 (and
# for the tests built against it) Qt 5.15's, with the X library the game reads the desktop's dpi
# with.
run_packages=(cmake make g++ fonts-liberation2)
qt6_packages=(qt6-base-dev)
qt5_packages=(qtbase5-dev libxcb1-dev)
# The tests alone: an X server and tools that look at windows from outside, the validators of
# the desktop entry and metainfo, the Windows resource compiler, the package builders with
# their linters, and the accessibility bus with a client that reads it.
test_packages=(xvfb xauth x11-utils libx11-dev desktop-file-utils appstream libxml2-utils file
    binutils-mingw-w64-i686 dpkg-dev lintian rpm rpmlint dbus-daemon at-spi2-core
    python3-pyatspi openbox xdotool xclip)

# The Windows build: the 32-bit MinGW-w64 cross-compilers and a build tool for Qt's sources,
# Qt's Russian translation to carry, NSIS for the installer, Python for the licence notices;
# and for its tests unzip and 7-Zip, which opens the installer.
windows_build_packages=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
    make cmake ninja-build dpkg-dev xz-utils qttranslations5-l10n python3 nsis unzip p7zip-full)
# Debian's Wine, which plays the program under test: its 32-bit Wine where this machine runs
# 32-bit x86 programs, else its 64-bit one with the 64-bit cross-compilers for a 64-bit build.
wine32_packages=(wine wine32:i386)
wine64_packages=(wine wine64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64)

build=${BUILD_DIR:-build}
logs=$build/logs
test_logs=()

# step NAME WHAT COMMAND...: says WHAT step NAME does, runs COMMAND with its output in
# $logs/NAME.log, then says how long it took; on failure shows the log and stops.
step() {
    local name=$1 log=$logs/$1.log start=$SECONDS status=0
    echo "[$name] $2"
    shift 2
    mkdir -p "$logs"
    if [ -n "${show:-}" ]; then
        # Lines matching $show are progress worth seeing while the step runs.
        set +e
        "$@" 2>&1 | tee "$log" | grep --line-buffered -E "$show" | sed -u "s/^/[$name] /"
        status=${PIPESTATUS[0]}
        set -e
    else
        "$@" >"$log" 2>&1 || status=$?
    fi
    if ((status)); then
        echo "[$name] FAILED (exit status $status); its log, $log:" >&2
        cat "$log" >&2
        exit "$status"
    fi
    echo "[$name] done in $((SECONDS - start)) s"
}

# Installs those of the packages named that are missing, through sudo unless run as root.
install_packages() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "[apt] no apt-get here; install by hand (Debian 12 names): $*"
        return
    fi
    local missing=() package
    for package; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    if ((${#missing[@]} == 0)); then
        echo "[apt] all $# packages present"
        return
    fi
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "[apt] missing ${missing[*]}: run this as root, or install sudo" >&2
            exit 1
        }
        as_root=(sudo)
        # The password is asked for here, before the output goes to the log.
        sudo -v
    fi
    # sudo passes no environment on, so the variable goes in through env.
    step apt "installing ${#missing[@]} missing packages: ${missing[*]}" \
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        sh -c 'apt-get update && apt-get install -y --no-install-recommends "$@"' sh \
        "${missing[@]}"
    grep -E '^(Need to get|After this operation)' "$logs/apt.log" | sed 's/^/[apt] /' || true
}

configure() {
    step configure "cmake in $build/" cmake -S . -B "$build" "$@"
}

# Builds the targets named, or all of them.
build_targets() {
    local targets=()
    (($#)) && targets=(--target "$@")
    step build "${*:-everything}" cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
}

# run_tests NAME FOLDER: step NAME runs the tests built in FOLDER; their counts join the closing
# line. Tests that start an X server or a bus get their own (tests/x-session.sh), so they run in
# parallel.
run_tests() {
    step "$1" "ctest in $2/" ctest --test-dir "$2" --output-on-failure --timeout 600 \
        --parallel "$(nproc)"
    grep -E '^[0-9]+% tests passed' "$logs/$1.log" | sed "s/^/[$1] /"
    test_logs+=("$logs/$1.log")
}

# run_in_process_tests NAME WHAT CMAKE_ARGUMENT...: the in-process tests once more, configured
# with the arguments given in a folder of their own, $build-NAME, then built and run.
run_in_process_tests() {
    local name=$1 folder=$build-$1 what=$2
    shift 2
    step "$name-configure" "cmake in $folder/ $what" cmake -S . -B "$folder" "$@"
    step "$name-build" "the in-process tests" cmake --build "$folder" --parallel "$(nproc)"
    run_tests "$name-test" "$folder"
}

# Whether this system offers Qt 6. One of the Debian family whose newest Qt is 5.15 (Astra
# Linux, for one) has no candidate for it, or knows no such package; a system without apt and
# dpkg is left to CMake, which takes Qt 6 where it finds it.
qt6_offered() {
    if ! command -v apt-cache >/dev/null || ! command -v dpkg-query >/dev/null; then
        return 0
    fi
    apt-cache policy qt6-base-dev 2>/dev/null | grep -Eq '^ *Candidate: [^(]'
}

# The closing line of the test command: the counts of every ctest run of this call added up, in the plain form
# "tests: N passed, N failed" that any reader of the output understands.
sum_up_tests() {
    cat "${test_logs[@]}" | sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests* failed out of \([0-9]*\)$/\1 \2/p' \
        | awk '{ failed += $1; all += $2 } END { printf "tests: %d passed, %d failed\n", all - failed, failed }'
}

# The Windows zip and installer, cross-built against a static Qt that is built once and
# cached, with the source archive offered beside them. Sets windows_packages to their folder.
windows_packages=""
build_windows() {
    install_packages "${windows_build_packages[@]}"
    # The password, if one is needed, is asked for before the output goes to the log.
    [ "$(id -u)" -eq 0 ] || sudo -v
    step windows-setup "a deb-src entry for Debian's Qt source, if there is none" \
        cmake/mingw/setup-debian.sh
    show='^build-(qt|windows):' step windows \
        "Qt for Windows once, then project1.exe, the zip, the installer and the source archive" \
        cmake/mingw/build-windows.sh "$build-win"
    windows_packages=$(tail -1 "$logs/windows.log")
    printf '[windows] %s\n' "$windows_packages"/*
}

# What the tests play under Wine: the 32-bit files with Debian's 32-bit Wine; or, on a machine
# that runs no 32-bit code, the same program built for 64-bit Windows with the 64-bit Wine (its
# Qt is built once and cached too). Sets wine_packages to their folder.
wine_packages=""
prepare_wine() {
    if runs_32bit_programs; then
        add_i386_architecture
        install_packages "${wine32_packages[@]}"
        wine_packages=$windows_packages
        return
    fi
    echo "[wine] this machine runs no 32-bit x86 programs: Wine plays a 64-bit build of the game"
    install_packages "${wine64_packages[@]}"
    show='^build-(qt|windows):' step wine-build "project1.exe for 64-bit Windows, to play it" \
        cmake/mingw/build-windows.sh --64 "$build-win64"
    wine_packages=$(tail -1 "$logs/wine-build.log")
}

# Whether a 32-bit x86 Linux program runs here: some kernels run 64-bit programs only. Made from
# a few instructions with the assembler and linker every build machine has.
runs_32bit_programs() {
    local probe
    probe=$(mktemp -d)
    printf '.globl _start\n_start: movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' >"$probe/exit.s"
    as --32 -o "$probe/exit.o" "$probe/exit.s" 2>/dev/null &&
        ld -m elf_i386 -o "$probe/exit" "$probe/exit.o" 2>/dev/null && "$probe/exit" 2>/dev/null
    local status=$?
    rm -rf "$probe"
    return $status
}

add_i386_architecture() {
    dpkg --print-foreign-architectures | grep -qx i386 && return
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    step i386 "the i386 architecture for Debian's 32-bit Wine" \
        "${as_root[@]}" sh -c 'dpkg --add-architecture i386 && apt-get update'
}

make_packages() {
    step package "the Debian and RPM packages in $build/packages/" \
        cpack --config "$build/CPackConfig.cmake" -B "$build/packages"
    printf '[package] %s\n' "$build"/packages/*.deb "$build"/packages/*.rpm
}

case $what in
run)
    qt_packages=("${qt6_packages[@]}") qt=()
    if ! qt6_offered; then
        echo "[run] no Qt 6 offered here (apt-cache policy qt6-base-dev): building against Qt 5.15"
        qt_packages=("${qt5_packages[@]}") qt=(-DHANOI_QT_MAJOR=5)
    fi
    install_packages "${run_packages[@]}" "${qt_packages[@]}"
    # The tests need what only `test` installs; a folder already set up for them keeps them.
    if [ -f "$build/CMakeCache.txt" ]; then
        configure "${qt[@]}"
    else
        configure -DBUILD_TESTING=OFF "${qt[@]}"
    fi
    build_targets project1
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
        echo "[run] no graphical session here; start $build/project1 from a desktop" >&2
        exit 1
    fi
    echo "[run] $build/project1"
    exec "$build/project1"
    ;;
test)
    install_packages "${run_packages[@]}" "${qt6_packages[@]}" "${qt5_packages[@]}" \
        "${test_packages[@]}"
    build_windows
    prepare_wine
    configure -DBUILD_TESTING=ON -DHANOI_WINDOWS_PACKAGES="$windows_packages" \
        -DHANOI_WINE_PACKAGES="$wine_packages"
    build_targets
    run_tests test "$build"
    # A leak, a bad memory access or undefined behaviour fails them. Unoptimised, which builds in
    # about half the time and runs about as fast, with assertions.
    run_in_process_tests asan "with the sanitizers" -DHANOI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    # The game builds and behaves the same on the systems whose newest Qt is 5.15.
    run_in_process_tests qt5 "against Qt 5.15" -DHANOI_QT_MAJOR=5 -DBUILD_TESTING=ON \
        -DHANOI_IN_PROCESS_TESTS_ONLY=ON
    make_packages
    sum_up_tests
    ;;
windows)
    build_windows
    ;;
esac
