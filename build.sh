#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on Debian 12 or 13, builds, then starts the game, tests it or packs
# it. The commands are described by usage() below, in the words its users read.
# Run as root or as a user who may use sudo. Each step prints a line or two; its full output
# is kept in build/logs/ (BUILD_DIR=... chooses another folder) and shown if the step fails.
# What it says to people is Russian with an English line after it, as the game's own messages.
set -euo pipefail

usage() {
    cat >&2 <<EOF
Как вызывать: $0 КОМАНДА
  run          установить недостающее, собрать игру и запустить её
  test         установить недостающее, собрать всё, пройти все проверки (и для Windows под
               Wine), собрать пакеты; в первый раз ещё собирается Qt для Windows, это долго
  test linux   то же без Windows: проверки для Linux, быстрее, удобно при работе над кодом
  packages     собрать пакеты .deb и .rpm для Linux, без проверок; они будут в build/packages/
  windows      собрать для Windows project1.exe в zip, установщик и архив исходников,
               они будут в build-win/packages/
Usage: $0 run|test|test linux|packages|windows (what each does is above)
EOF
    exit 2
}
linux_only=
if [ $# -eq 2 ] && [ "$1" = test ] && [ "$2" = linux ]; then
    linux_only=1
elif [ $# -ne 1 ]; then
    usage
fi
case $1 in
run | test | packages | windows) what=$1 ;;
*) usage ;;
esac
cd "$(dirname "$0")"

# The package of Liberation Sans 2, which stands in for Arial with the same metrics: Debian 12
# has it in fonts-liberation2 beside a fonts-liberation of version 1; Debian 13 has it in
# fonts-liberation and keeps fonts-liberation2 as an empty package. apt knows which is which.
liberation_sans_2() {
    local candidate
    candidate=$(apt-cache policy fonts-liberation 2>/dev/null | sed -n 's/^ *Candidate: //p') || true
    if dpkg --compare-versions "$candidate" ge 1:2 2>/dev/null; then
        echo fonts-liberation
    else
        echo fonts-liberation2
    fi
}

# Building and running the game: the compiler, CMake, the font that stands in for Arial with the
# same metrics, and Qt's Widgets with its tools and its Russian translation: Qt 6's, or where
# the system offers no Qt 6 (and for the tests built against it) Qt 5.15's, with the X library
# the game reads the desktop's dpi with.
run_packages=(cmake make g++ "$(liberation_sans_2)")
qt6_packages=(qt6-base-dev qt6-translations-l10n)
qt5_packages=(qtbase5-dev libxcb1-dev qttranslations5-l10n)
# The Linux packages: the tools CPack's Debian and RPM generators call.
package_packages=(dpkg-dev file rpm)
# The tests alone: an X server and tools that look at windows from outside, the XTest library
# that sends real input through it, the validators of the desktop entry and metainfo, the
# package builders with their linters, and the accessibility bus with a client that reads it.
test_packages=("${package_packages[@]}" xvfb xauth x11-utils libx11-dev desktop-file-utils
    appstream libxml2-utils lintian rpmlint dbus-daemon at-spi2-core python3-pyatspi openbox
    xdotool xclip libxtst-dev)

# The Windows build: the 32-bit MinGW-w64 cross-compilers, the host compiler Qt's qmake is built
# with, Qt's host tools (moc, rcc, uic) of the same source, and a build tool for Qt's sources,
# Qt's Russian translation to carry with the tool that writes out its source (lconvert), NSIS
# for the installer, Python for the licence notices; and for its tests the resource compiler,
# unzip and 7-Zip, which opens the installer.
windows_build_packages=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
    g++ make cmake ninja-build dpkg-dev xz-utils qtbase5-dev-tools qttranslations5-l10n
    qttools5-dev-tools python3 nsis unzip p7zip-full)
# Debian's Wine, which plays the program under test: its 32-bit Wine where this machine runs
# 32-bit x86 programs, else its 64-bit one with the 64-bit cross-compilers for a 64-bit build.
wine32_packages=(wine wine32:i386)
wine64_packages=(wine wine64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64)

build=${BUILD_DIR:-build}
logs=$build/logs
test_logs=()

# say RUSSIAN ENGLISH: a message to the user, in both languages, on standard error.
say() {
    printf '%s\n%s\n' "$1" "$2" >&2
}

# The build folders this command writes must be the caller's to write: one left by a run as
# root in a user's clone is reported as what it is, not by a failing step (whose old log would
# look like the error).
check_writable() {
    local folder entry owner
    for folder; do
        [ -e "$folder" ] || continue
        entry=$(find "$folder" ! -writable -print -quit 2>/dev/null) || true
        [ -n "$entry" ] || continue
        owner=$(stat -c %U "$entry")
        say "Папку сборки $folder нельзя изменить: $entry принадлежит пользователю $owner." \
            "The build folder $folder cannot be written: $entry belongs to $owner."
        say "Удалите её (sudo rm -rf $folder) или задайте другую: BUILD_DIR=папка $0 $what" \
            "Remove it (sudo rm -rf $folder) or choose another: BUILD_DIR=folder $0 $what"
        exit 1
    done
}

# step NAME WHAT COMMAND...: says WHAT step NAME does, runs COMMAND with its output in
# $logs/NAME.log, then says how long it took; on failure shows the log and stops, or with
# keep_going set returns the command's status.
step() {
    local name=$1 log=$logs/$1.log start=$SECONDS status=0
    echo "[$name] $2"
    shift 2
    mkdir -p "$logs"
    rm -f "$log"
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
        say "[$name] ошибка (код $status), вывод шага из $log:" \
            "[$name] FAILED (exit status $status); its log, $log:"
        cat "$log" >&2
        [ -n "${keep_going:-}" ] && return "$status"
        exit "$status"
    fi
    echo "[$name] готово за $((SECONDS - start)) с"
}

as_root=()
# Installs those of the packages named that are missing, through sudo unless run as root.
install_packages() {
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        say "[apt] здесь нет apt-get; установите сами (имена пакетов Debian): $*" \
            "[apt] no apt-get here; install by hand (Debian names): $*"
        return
    fi
    local missing=() package seen=" "
    for package; do
        # A package named twice (Qt 5.15's, where it is also the Qt of the tests) is asked once.
        [[ $seen == *" $package "* ]] && continue
        seen+="$package "
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    if ((${#missing[@]} == 0)); then
        echo "[apt] все $# пакетов уже есть"
        return
    fi
    become_root "[apt] не хватает пакетов: ${missing[*]}" "[apt] missing ${missing[*]}"
    # sudo passes no environment on, so the variable goes in through env.
    step apt "установка недостающих пакетов (${#missing[@]}): ${missing[*]}" \
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        sh -c 'apt-get update && apt-get install -y --no-install-recommends "$@"' sh \
        "${missing[@]}"
    grep -E '^(Need to get|After this operation)' "$logs/apt.log" | sed 's/^/[apt] /' || true
}

# become_root RUSSIAN ENGLISH: sets as_root to what runs a command as root, asking for the
# password now, before output goes to a log; without sudo, says why root is needed and stops.
become_root() {
    as_root=()
    [ "$(id -u)" -ne 0 ] || return 0
    command -v sudo >/dev/null || {
        say "$1: запустите от имени root или установите sudo" "$2: run this as root, or install sudo"
        exit 1
    }
    as_root=(sudo)
    sudo -v
}

configure() {
    step configure "cmake в $build/" cmake -S . -B "$build" "$@"
}

# Builds the targets named, or all of them.
build_targets() {
    local targets=()
    (($#)) && targets=(--target "$@")
    step build "сборка: ${*:-всё}" cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
}

# run_tests NAME FOLDER: step NAME runs the tests built in FOLDER; their counts join the closing
# line. Tests that start an X server or a bus get their own (tests/x-session.sh), so they run in
# parallel. A run with failures shows its log and is counted; the command goes on to its other
# runs and fails at its end, after the closing lines.
tests_failed=
run_tests() {
    local status=0
    keep_going=1 step "$1" "ctest в $2/" ctest --test-dir "$2" --output-on-failure --timeout 600 \
        --parallel "$(nproc)" || status=$?
    grep -E '^[0-9]+% tests passed' "$logs/$1.log" | sed "s/^/[$1] /" || true
    test_logs+=("$logs/$1.log")
    if ((status)); then
        tests_failed=1
        # Tests that never ran to a count (a crash of ctest itself) are counted as one failure.
        grep -qE '^[0-9]+% tests passed' "$logs/$1.log" ||
            echo "0% tests passed, 1 tests failed out of 1" >>"$logs/$1.log"
    fi
}

# run_in_process_tests NAME WHAT CMAKE_ARGUMENT...: the in-process tests once more, configured
# with the arguments given in a folder of their own, $build-NAME, then built and run.
run_in_process_tests() {
    local name=$1 folder=$build-$1 what=$2
    shift 2
    step "$name-configure" "cmake в $folder/ $what" cmake -S . -B "$folder" "$@"
    step "$name-build" "сборка проверок в $folder/" cmake --build "$folder" --parallel "$(nproc)"
    run_tests "$name-test" "$folder"
}

# Whether this system offers Qt 6. One of the Debian family whose newest Qt is 5.15 (Astra
# Linux, for one) has no candidate for it, or knows no such package; a system without apt and
# dpkg is left to CMake, which takes Qt 6 where it finds it.
qt6_offered() {
    if ! command -v apt-cache >/dev/null || ! command -v dpkg-query >/dev/null; then
        return 0
    fi
    # Read whole first: grep -q stopping early would let apt-cache die of SIGPIPE mid-output,
    # which pipefail takes for no Qt 6.
    local policy
    policy=$(apt-cache policy qt6-base-dev 2>/dev/null) || true
    grep -Eq '^ *Candidate: [^(]' <<<"$policy"
}

# Sets qt_packages and qt (the configure argument) to Qt 6's, or to Qt 5.15's where the system
# offers no Qt 6, which it says in one line.
choose_qt() {
    qt_packages=("${qt6_packages[@]}") qt=()
    if ! qt6_offered; then
        echo "[$what] Qt 6 здесь нет (apt-cache policy qt6-base-dev), сборка с Qt 5.15 / no Qt 6 offered here: building against Qt 5.15"
        qt_packages=("${qt5_packages[@]}") qt=(-DHANOI_QT_MAJOR=5)
    fi
}

# Configures for the game alone, unless the folder is already set up for the tests, which it
# then keeps.
configure_game() {
    if [ -f "$build/CMakeCache.txt" ]; then
        configure "${qt[@]}"
    else
        configure -DBUILD_TESTING=OFF "${qt[@]}"
    fi
}

# The closing lines of the test command: the counts of every ctest run of this call added up.
sum_up_tests() {
    cat "${test_logs[@]}" | sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests* failed out of \([0-9]*\)$/\1 \2/p' \
        | awk '{ failed += $1; all += $2 }
            END { printf "проверки: пройдено %d, не пройдено %d\ntests: %d passed, %d failed\n",
                  all - failed, failed, all - failed, failed }'
}

# The tests tests/CMakeLists.txt leaves out for want of a tool, as the configure step said.
say_left_out_tests() {
    sed -n 's/^-- \(Test .* left out: .*\)/[test] \1/p' "$logs/configure.log"
}

# The Windows zip and installer, cross-built against a static Qt that is built once and
# cached, with the source archive offered beside them. Sets windows_packages to their folder.
windows_packages=""
build_windows() {
    install_packages "${windows_build_packages[@]}"
    become_root "[windows] нужен доступ к apt" "[windows] apt needs root"
    step windows-setup "запись deb-src для исходников Qt из Debian, если её нет" \
        cmake/mingw/setup-debian.sh
    show='^build-(qt|windows):' step windows \
        "Qt для Windows (один раз), затем project1.exe, zip, установщик и архив исходников" \
        cmake/mingw/build-windows.sh "$build-win"
    windows_packages=$(realpath -m "$build-win/packages")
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
    echo "[wine] 32-битные программы здесь не запускаются: под Wine проверяется 64-битная сборка игры"
    echo "[wine] this machine runs no 32-bit x86 programs: Wine plays a 64-bit build of the game"
    install_packages "${wine64_packages[@]}"
    show='^build-(qt|windows):' step wine-build "project1.exe для 64-битной Windows, для Wine" \
        cmake/mingw/build-windows.sh --64 "$build-win64"
    wine_packages=$(realpath -m "$build-win64/packages")
}

# Whether a 32-bit x86 Linux program runs here: some kernels run 64-bit programs only. Made from
# a few instructions with the assembler and linker every build machine has.
runs_32bit_programs() {
    local probe status=0
    probe=$(mktemp -d)
    printf '.globl _start\n_start: movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' >"$probe/exit.s"
    { as --32 -o "$probe/exit.o" "$probe/exit.s" &&
        ld -m elf_i386 -o "$probe/exit" "$probe/exit.o" && "$probe/exit"; } 2>/dev/null || status=1
    rm -rf "$probe"
    return $status
}

add_i386_architecture() {
    dpkg --print-foreign-architectures | grep -qx i386 && return
    become_root "[i386] нужен доступ к dpkg" "[i386] dpkg needs root"
    step i386 "архитектура i386 для 32-битного Wine из Debian" \
        "${as_root[@]}" sh -c 'dpkg --add-architecture i386 && apt-get update'
}

make_packages() {
    step package "пакеты Debian и RPM в $build/packages/" \
        cpack --config "$build/CPackConfig.cmake" -B "$build/packages"
    rm -rf "$build/packages/_CPack_Packages"
    printf '[package] %s\n' "$build"/packages/*.deb "$build"/packages/*.rpm
}

case $what in
run)
    check_writable "$build"
    choose_qt
    install_packages "${run_packages[@]}" "${qt_packages[@]}"
    configure_game
    build_targets project1
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
        say "[run] здесь нет графического сеанса; запустите $build/project1 с рабочего стола" \
            "[run] no graphical session here; start $build/project1 from a desktop"
        exit 1
    fi
    echo "[run] $build/project1"
    exec "$build/project1"
    ;;
packages)
    check_writable "$build"
    choose_qt
    install_packages "${run_packages[@]}" "${qt_packages[@]}" "${package_packages[@]}"
    configure_game
    build_targets
    make_packages
    ;;
test)
    folders=("$build" "$build-asan" "$build-qt5")
    [ -n "$linux_only" ] || folders+=("$build-win" "$build-win64")
    check_writable "${folders[@]}"
    # Where apt offers Qt 6, the game and its tests are built against it and the in-process tests
    # once more against Qt 5.15; where it does not, everything is built against Qt 5.15.
    choose_qt
    install_packages "${run_packages[@]}" "${qt_packages[@]}" "${qt5_packages[@]}" \
        "${test_packages[@]}"
    if [ -z "$linux_only" ]; then
        build_windows
        prepare_wine
    fi
    configure -DBUILD_TESTING=ON -DHANOI_WINDOWS_PACKAGES="$windows_packages" \
        -DHANOI_WINE_PACKAGES="$wine_packages" "${qt[@]}"
    build_targets
    run_tests test "$build"
    # A leak, a bad memory access or undefined behaviour fails them. Unoptimised, which builds in
    # about half the time and runs about as fast, with assertions.
    run_in_process_tests asan "с санитайзерами" -DHANOI_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
        "${qt[@]}"
    # The game builds and behaves the same on the systems whose newest Qt is 5.15.
    [ ${#qt[@]} -gt 0 ] || run_in_process_tests qt5 "с Qt 5.15" -DHANOI_QT_MAJOR=5 \
        -DBUILD_TESTING=ON -DHANOI_IN_PROCESS_TESTS_ONLY=ON
    make_packages
    say_left_out_tests
    sum_up_tests
    [ -z "$tests_failed" ] || exit 1
    ;;
windows)
    check_writable "$build" "$build-win"
    build_windows
    ;;
esac
