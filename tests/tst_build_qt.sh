#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake/mingw/build-qt.sh when Qt's build goes wrong, in a world of stand-ins (apt, the cross
# compiler, dpkg-source, Qt's configure and make): a compile error reaches the caller in the
# compiler's own words and the script fails; a Qt source whose project files no longer have
# the lines the script edits stops it before configuring, naming the file; a build that goes
# through installs its prefix.
# Argument: the source folder.
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fake=$scratch/bin
mkdir "$fake"
printf '#!/bin/sh\necho "Version: 5.15.8+dfsg-1"\n' >"$fake/apt-cache"
printf '#!/bin/sh\necho "i686-w64-mingw32-g++ (GCC) 12-posix"\n' >"$fake/i686-w64-mingw32-g++-posix"
printf '#!/bin/sh\nexit 0\n' >"$fake/apt-get"
# The version of Debian's host tools is the one in $scratch/tools.version.
printf '#!/bin/sh\ncat "%s/tools.version"\n' "$scratch" >"$fake/dpkg-query"
# Unpacks the Qt source in $scratch/qt, with a configure that notes the prefix it is given.
cat >"$fake/dpkg-source" <<END
#!/bin/sh
for last; do :; done
mkdir -p "\$last"
cp -r "$scratch/qt/." "\$last"
printf '#!/bin/sh\nwhile [ \$# -gt 0 ]; do [ "\$1" = -prefix ] && echo "\$2" >"$scratch/prefix"; shift; done\n' \
    >"\$last/configure"
chmod +x "\$last/configure"
END
# make prints what $scratch/make.out holds and exits with the status in $scratch/make.status;
# make install stages a prefix with qmake and the description of one module.
cat >"$fake/make" <<END
#!/bin/sh
for a; do
    if [ "\$a" = install ]; then
        for b; do case \$b in INSTALL_ROOT=*) root=\${b#INSTALL_ROOT=} ;; esac; done
        staged=\$root\$(cat "$scratch/prefix")
        mkdir -p "\$staged/bin" "\$staged/mkspecs/modules"
        touch "\$staged/bin/qmake"
        echo 'QT.gui_private.disabled_features = xcb freetype' \
            >"\$staged/mkspecs/modules/qt_lib_gui_private.pri"
        exit 0
    fi
done
cat "$scratch/make.out"
exit \$(cat "$scratch/make.status")
END
chmod +x "$fake"/*

# Qt's licence and the lines of Qt 5.15's project files that the script edits.
qt_source() {
    rm -rf "$scratch/qt" "$scratch/prefix"
    mkdir -p "$scratch/qt/src/plugins/platforms" "$scratch/qt/src/platformsupport" \
        "$scratch/qt/src/plugins/styles/windowsvista"
    echo "GNU LESSER GENERAL PUBLIC LICENSE" >"$scratch/qt/LICENSE.LGPL3"
    printf 'TEMPLATE = subdirs\n!wasm:!android: SUBDIRS += minimal\n' \
        >"$scratch/qt/src/plugins/platforms/platforms.pro"
    printf '%s\n' 'SUBDIRS += src_tools_bootstrap src_tools_moc src_tools_rcc src_tools_tracegen' \
        'sub-tools.depends = $$TOOLS' 'QMAKE_EXTRA_TARGETS = sub-tools' >"$scratch/qt/src/src.pro"
    echo 5.15.8+dfsg-2 >"$scratch/tools.version"
    printf '%s\n' 'SUBDIRS = \' '    edid \' '    eventdispatchers \' '    devicediscovery \' \
        '    fbconvenience \' '    themes' >"$scratch/qt/src/platformsupport/platformsupport.pro"
    printf '%s\n' '    case CE_ToolBar:' \
        '        if (const QStyleOptionToolBar *toolbar = qstyleoption_cast<const QStyleOptionToolBar *>(option)) {' \
        '            QWindowsStyle::drawControl(element, &copyOpt, painter, widget);' '        }' \
        '        break;' >"$scratch/qt/src/plugins/styles/windowsvista/qwindowsvistastyle.cpp"
}

# Runs build-qt.sh with an empty cache: its standard output in $scratch/out, its standard error
# in $scratch/err, its exit status the function's.
run() {
    rm -rf "$scratch/cache"
    mkdir -p "$scratch/cache"
    PATH=$fake:$PATH HANOI_QT_CACHE=$scratch/cache HANOI_QT_JOBS=1 \
        "$source/cmake/mingw/build-qt.sh" >"$scratch/out" 2>"$scratch/err"
}

# A compile error: the compiler's line and make's reach standard error.
qt_source
printf '%s\n' 'i686-w64-mingw32-g++ -c -Os -o .obj/qwidget.o kernel/qwidget.cpp' \
    "kernel/qwidget.cpp:120:5: error: 'QGraphicsProxyWidget' was not declared in this scope" \
    'make[3]: *** [Makefile:2140: .obj/qwidget.o] Error 1' \
    'make: *** [Makefile:60: sub-src-make_first] Error 2' >"$scratch/make.out"
echo 2 >"$scratch/make.status"
status=0
run || status=$?
[ "$status" -ne 0 ] || fail "a failed build exited with 0"
grep -qF "kernel/qwidget.cpp:120:5: error: 'QGraphicsProxyWidget' was not declared" \
    "$scratch/err" || fail "the compiler's error is not shown: $(cat "$scratch/err")"
grep -qF ".obj/qwidget.o] Error 1" "$scratch/err" || fail "make's line naming the file is not shown"

# A source whose project files changed: an edit that finds no line stops the script.
echo 0 >"$scratch/make.status"
: >"$scratch/make.out"
for changed in 's/minimal$/minimal offscreen/:src/plugins/platforms/platforms.pro' \
    's/^sub-tools/sub_tools/:src/src.pro' \
    's/^    fbconvenience/    fb/:src/platformsupport/platformsupport.pro'; do
    file=${changed#*:}
    qt_source
    sed -i "${changed%%:*}" "$scratch/qt/$file"
    status=0
    run || status=$?
    [ "$status" -ne 0 ] || fail "a changed $file went unnoticed"
    grep -q "$file has changed" "$scratch/err" ||
        fail "the changed $file is not named: $(cat "$scratch/err")"
done

# Host tools of another Qt release than the source's are refused before anything is built.
qt_source
echo 5.15.15+dfsg-1 >"$scratch/tools.version"
status=0
run || status=$?
[ "$status" -ne 0 ] || fail "host tools of Qt 5.15.15 were taken for a Qt 5.15.8 source"
grep -q "qtbase5-dev-tools 5.15.15+dfsg-1 is not Qt 5.15.8" "$scratch/err" ||
    fail "the host tools' release is not named: $(cat "$scratch/err")"
[ ! -e "$scratch/prefix" ] || fail "Qt was configured with host tools of another release"

# A build that goes through: the prefix is made, with the source's version in it, the features
# Qt was built without, and Debian's host tools where programs built with it look for them.
qt_source
run || fail "a good build failed: $(cat "$scratch/err")"
prefix=$(PATH=$fake:$PATH HANOI_QT_CACHE=$scratch/cache "$source/cmake/mingw/build-qt.sh" --prefix)
[ -f "$prefix/share/hanoi-notices/debian-source" ] ||
    fail "no prefix after a good build: $(cat "$scratch/err")"
[ "$(cat "$prefix/share/hanoi-notices/disabled-features")" = $'freetype\nxcb' ] ||
    fail "the features left out are not listed: $(cat "$prefix/share/hanoi-notices/disabled-features")"
for tool in moc rcc uic; do
    [ "$(readlink "$prefix/bin/$tool")" = "/usr/lib/qt5/bin/$tool" ] ||
        fail "$prefix/bin/$tool is not Debian's $tool"
done
echo PASS
