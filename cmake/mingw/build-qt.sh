#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds static Qt 5.15 (qtbase) for 32-bit Windows from the host release's own Debian source
# package (qtbase-opensource-src, whichever 5.15.x the release has) with Debian's MinGW-w64,
# once per source version, flags and compiler, into a cache outside the work tree. The same Qt
# for 64-bit Windows is built only to play the program under a 64-bit Wine, on machines that
# run no 32-bit code. Qt builds its qmake on the way; its other host tools (moc, rcc, uic) are
# Debian's, linked into the prefix's bin/.
# The source package's files (.dsc and tarballs) stay in the cache beside the prefix: they are
# the source offered with the Windows files; the licence texts and attribution files of Qt and
# of the libraries inside it go into the prefix's share/hanoi-notices/, with the source
# package's version in share/hanoi-notices/debian-source and the features left out in
# share/hanoi-notices/disabled-features. Its standard output is the installed
# prefix alone; what it says goes to standard error.
#   cmake/mingw/build-qt.sh [--64]            build if not cached, print the prefix
#   cmake/mingw/build-qt.sh [--64] --prefix   only print where the prefix is (or would be)
#   cmake/mingw/build-qt.sh [--64] --source   only print the folder of the source package's files
# Needs: a deb-src entry for the archive in use, the i686 MinGW-w64 posix compilers, make, and
# qtbase5-dev-tools of the source's Qt release.
# HANOI_QT_CACHE chooses the cache (else /var/cache/hanoi-tower for root, ~/.cache/hanoi-tower
# for anyone else); HANOI_QT_JOBS the number of compile jobs (else every core).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
package=qtbase-opensource-src
triple=i686-w64-mingw32
bits=32
if [ "${1:-}" = --64 ]; then
    triple=x86_64-w64-mingw32
    bits=64
    shift
fi
if [ -n "${HANOI_QT_CACHE:-}" ]; then
    cache_root=$HANOI_QT_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    cache_root=/var/cache/hanoi-tower
else
    cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/hanoi-tower
fi
jobs=${HANOI_QT_JOBS:-$(nproc)}
say() { echo "build-qt: $(date +%T) $*" >&2; }

# The version apt would fetch: the candidate of the release's sources.
version=$(apt-cache showsrc --only-source "$package" 2>/dev/null |
    sed -n 's/^Version: //p' | sort -V | tail -1)
[ -n "$version" ] || { say "no source package $package: is there a deb-src entry?"; exit 1; }
upstream=${version%%-*}
upstream=${upstream%%+*}
[[ $upstream == 5.15.* ]] || { say "$package $version is not Qt 5.15"; exit 1; }

# Core, Gui, Widgets, the Windows platform plugin, the Windows styles, PNG and JPEG, and nothing
# the program does not link. Qt's own copies of zlib, libpng, libjpeg, PCRE2 and HarfBuzz go
# inside, so the program needs no DLL. Debian's source leaves out the Wacom tablet header (its
# licence forbids changes), so tablet events are off; the Windows platform plugin of 5.15 builds
# without OpenGL. The Direct2D platform plugin, which the program never loads, would compile the
# Windows plugin's sources a second time.
#
# Kept although nothing here names them: animation (the windowsvista style leaves itself out
# without it), inputdialog, textedit and messagebox (the windowsvista style needs them to
# compile), regularexpression (the Windows platform plugin), dirmodel, proxymodel, treeview and
# splitter (QFileDialog needs them), cssparser (style sheets and the HTML of the legend and the
# review), the BMP and XPM image formats (the clipboard and drag and drop on Windows),
# accessibility (screen readers through UI Automation), HarfBuzz (without it text is shaped by an
# older engine, with other kerning), gestures (touch panels scroll the plan with them), the
# session manager (it answers Windows at log-off and quits the program in order), the tab
# bar, group box, slider and radio button (the windowsvista style uses them unguarded), effects
# (menus fade as Windows says).
flags=(
    -opensource -confirm-license -release -static -static-runtime
    -xplatform win32-g++ -device-option CROSS_COMPILE=$triple-
    -nomake examples -nomake tests
    # -Os: the program spends its time waiting for a click, not inside Qt.
    -optimize-size
    -no-opengl -no-dbus -no-icu -no-feature-tabletevent
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    -no-feature-printer -no-feature-testlib
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz
    # Text is drawn by the Windows font engine (GDI); FreeType would only be a second one.
    -no-freetype
    -no-gif -no-ico -no-direct2d
    # Parts of Core and Gui the program never calls: the game reads its files as UTF-8, UTF-16
    # or Windows-1251 by itself, and the icon is found by its file name, not by a MIME type.
    -no-feature-graphicsview -no-feature-statemachine -no-feature-mimetype
    -no-feature-big_codecs -no-feature-textmarkdownwriter
    -no-feature-textodfwriter -no-feature-jalalicalendar -no-feature-hijricalendar
    # The Markdown reader follows this option, whatever its feature's own flag says.
    -no-libmd4c
    # Widgets and styles no window of the program has.
    -no-feature-style-fusion -no-feature-mdiarea -no-feature-dockwidget -no-feature-toolbar
    -no-feature-toolbox -no-feature-calendarwidget -no-feature-datetimeedit -no-feature-wizard
    -no-feature-textbrowser -no-feature-columnview -no-feature-undocommand -no-feature-dial
    -no-feature-lcdnumber -no-feature-fontcombobox -no-feature-fontdialog
    -no-feature-colordialog -no-feature-errormessage -no-feature-keysequenceedit
    -no-feature-commandlinkbutton -no-feature-splashscreen -no-feature-datawidgetmapper
    -no-feature-treewidget -no-feature-listwidget -no-feature-formlayout
    -no-feature-progressdialog -no-feature-movie -no-feature-rubberband
    # No status bar, and so no size grip: the main window has none, and the file dialog that
    # would show one is Windows' own.
    -no-feature-statusbar -no-feature-sizegrip
    # Nor a tray icon, other processes, libraries loaded by name (Qt loads the system's own by
    # another way), futures, command-line options, time zones other than the local one, dates
    # read from text, or the item models of other programs' views. Binary JSON stays: the
    # plugins' metadata is read with it.
    -no-feature-systemtrayicon -no-feature-process -no-feature-processenvironment
    -no-feature-library -no-feature-future -no-feature-commandlineparser -no-feature-timezone
    -no-feature-datetimeparser -no-feature-concatenatetablesproxymodel
    -no-feature-identityproxymodel -no-feature-transposeproxymodel
    # The generator of Vulkan's headers, a tool the build runs only for Vulkan, which MinGW has
    # no headers of. Qt 5.15.15 turns it off with Vulkan only, 5.15.8 by its own flag alone.
    -no-vulkan -no-feature-vkgen
)
# Qt is compiled without exceptions (but for its Core): on 32-bit Windows, where exceptions
# unwind by tables of their own, the unwind tables of every other function would serve only a
# debugger, and were about a seventh of the program. 64-bit Windows unwinds through them.
if [ "$bits" = 32 ]; then
    flags+=(QMAKE_CFLAGS+=-fno-asynchronous-unwind-tables
        QMAKE_CXXFLAGS+=-fno-asynchronous-unwind-tables)
fi
# What Qt's sources build although the program never links it nor the build runs it: the
# "minimal" platform plugin; the host tools and the bootstrap library under them, which the
# host's Qt has already (below); the EDID, device discovery and framebuffer libraries of other
# systems' plugins (each line of that list keeps its backslash, which continues the list). Each
# edit must find its line: a source that changed is reported, not built differently unnoticed.
edits=(
    's/^!wasm:!android: SUBDIRS += minimal$/# minimal: not built for this program/'
    src/plugins/platforms/platforms.pro
    's/^sub-tools.depends = \$\$TOOLS$/# The host tools come from Debian, not from this build.\nSUBDIRS -= src_tools_bootstrap src_tools_moc src_tools_rcc src_tools_uic src_tools_tracegen src_tools_qlalr\nsrc_corelib.depends -= src_tools_moc src_tools_tracegen\nsrc_gui.depends -= src_tools_rcc\nsrc_widgets.depends -= src_tools_uic\nTOOLS =\n&/'
    src/src.pro
    's/^    edid \\$/    \\/'
    src/platformsupport/platformsupport.pro
    's/^    devicediscovery \\$/    \\/'
    src/platformsupport/platformsupport.pro
    's/^    fbconvenience \\$/    \\/'
    src/platformsupport/platformsupport.pro
    # The windowsvista style draws a tool bar's background without asking whether Qt has tool
    # bars: the lines that need QStyleOptionToolBar are left out without them.
    's/^        if (const QStyleOptionToolBar \*toolbar = qstyleoption_cast<const QStyleOptionToolBar \*>(option)) {$/#if QT_CONFIG(toolbar)\n&/'
    src/plugins/styles/windowsvista/qwindowsvistastyle.cpp
    's/^            QWindowsStyle::drawControl(element, &copyOpt, painter, widget);$/&\n        }\n#else\n        {\n#endif/'
    src/plugins/styles/windowsvista/qwindowsvistastyle.cpp
)
# Qt's host tools (moc, rcc, uic) are Debian's build of this very source, from
# qtbase5-dev-tools: building them again, with the bootstrap library they stand on, was more
# than a tenth of Qt's compile units. They must be of the same Qt release as the source.
host_tools=/usr/lib/qt5/bin
host_tool_names=(moc rcc uic)
host_tools_package=qtbase5-dev-tools
host_tools_version=$(dpkg-query -W -f='${Version}' "$host_tools_package" 2>/dev/null) ||
    { say "$host_tools_package is not installed: Qt's moc, rcc and uic come from it"; exit 1; }
host_upstream=${host_tools_version#*:}
host_upstream=${host_upstream%%[-+]*}
[ "$host_upstream" = "$upstream" ] ||
    { say "$host_tools_package $host_tools_version is not Qt $upstream, the source's release"; exit 1; }

compiler=$("$triple-g++-posix" --version | head -1)
key=$( (printf '%s\n' "$version" "$compiler" "$host_tools_version" "${flags[@]}" "${edits[@]}") |
    sha256sum | cut -c1-12)
name=qt-$upstream-win$bits-static-$key
prefix=$cache_root/$name
sources=$cache_root/source-$package-$version

case ${1:-} in
--prefix) echo "$prefix"; exit 0 ;;
--source) echo "$sources"; exit 0 ;;
esac
mkdir -p "$cache_root"
# One build at a time per prefix; whoever waited finds it made.
exec 9>"$prefix.lock"
flock 9
notices=share/hanoi-notices
if [ -f "$prefix/$notices/debian-source" ] && [ -f "$sources/.complete" ]; then
    say "cached $prefix"
    echo "$prefix"
    exit 0
fi

log=$cache_root/$name.log
start=$(date +%s)
say "$package $version, log in $log"
# The source package is kept whole: it is handed on with the program.
if [ ! -f "$sources/.complete" ]; then
    say "fetching Debian's $package $version"
    mkdir -p "$sources"
    (cd "$sources" && apt-get source --download-only --only-source "$package=$version") \
        >"$log" 2>&1 || { tail -20 "$log" >&2; exit 1; }
    touch "$sources/.complete"
fi

# A failed build keeps its tree, and the next run goes on from where it stopped.
work=$cache_root/build-$name
if [ ! -f "$work/configured" ]; then
    rm -rf "$work"
    mkdir -p "$work/build"
    say "unpacking"
    dpkg-source --no-check -x "$sources/${package}_${version#*:}.dsc" "$work/src" >>"$log" 2>&1 ||
        { tail -20 "$log" >&2; exit 1; }
    for ((i = 0; i < ${#edits[@]}; i += 2)); do
        file=$work/src/${edits[i + 1]}
        cp "$file" "$work/unedited"
        sed -i "${edits[i]}" "$file"
        ! cmp -s "$file" "$work/unedited" ||
            { say "${edits[i + 1]} has changed: no line for ${edits[i]}"; exit 1; }
    done
    say "configuring (a few minutes: qmake is built first)"
    (cd "$work/build" && "$work/src/configure" -prefix "$prefix" "${flags[@]}") \
        >>"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
    # Where qmake looks for a tool that the build has not made: without these it would take the
    # tools from the prefix, which does not exist before the end.
    mkdir -p "$work/build/mkspecs/modules"
    for tool in "${host_tool_names[@]}"; do
        printf 'QT_TOOL.%s.binary = %s\nQT_TOOL.%s.depends =\n' "$tool" "$host_tools/$tool" "$tool" \
            >"$work/build/mkspecs/modules/qt_tool_$tool.pri"
    done
    touch "$work/configured"
fi

# A compiler killed mid-file leaves a truncated object that make takes for done. One objdump
# cannot read is removed, so that make compiles it again (the host's objdump reads the host
# tools' ELF objects and the Windows ones alike).
find "$work/build" -name '*.o' -print0 |
    xargs -0 -r -n 50 -P "$jobs" sh -c 'for o; do objdump -h "$o" >/dev/null 2>&1 || rm -f "$o"; done' sh
say "building with $jobs jobs (about 15 minutes on 2 cores)"
# Each part of Qt as make enters it, and every 100th file compiled.
progress() {
    local line units=0 part
    while IFS= read -r line; do
        echo "$line" >>"$log"
        if [[ $line == "$triple-g++"*" -c "* || $line == "$triple-gcc"*" -c "* ]]; then
            units=$((units + 1))
            ((units % 100)) || say "$units files compiled"
        elif [[ $line =~ ^cd\ ([A-Za-z0-9_/]+)/\ \&\&\ \(\ test\ -e\ Makefile ]]; then
            say "${BASH_REMATCH[1]}"
        fi
    done
}
# A failure shows the compiler's own words (with make's line that names the file), which the
# pipeline's status alone would not.
if ! nice -n 10 make -C "$work/build" -j"$jobs" 2>&1 | progress; then
    say "the build failed; the first errors (the whole log is $log):"
    grep -m20 -iE 'error:|\*\*\* ' "$log" >&2 || tail -40 "$log" >&2
    exit 1
fi

say "installing"
# Into a staging folder first, so that the prefix appears whole or not at all.
rm -rf "$work/staging"
make -C "$work/build" install INSTALL_ROOT="$work/staging" >>"$log" 2>&1 ||
    { tail -20 "$log" >&2; exit 1; }
# What the third-party notice is made of: Qt's licence and, for every part of Qt's source taken
# from elsewhere, its attribution file with the licence files it names.
staged=$work/staging$prefix
(cd "$work/src" && {
    echo LICENSE.LGPL3
    find src \( -name qt_attribution.json -o -iname '*licen[cs]e*' -o -iname 'copying*' \) -type f
} | tar -cf - -T -) | tar -xf - -C "$(mkdir -p "$staged/$notices" && echo "$staged/$notices")"
echo "$version" >"$staged/$notices/debian-source"
# The parts of Qt this build leaves out, for the notice to leave out their authors too.
sed -n 's/^QT\.[a-z_]*\.disabled_features = //p' "$staged"/mkspecs/modules/qt_lib_*.pri |
    tr ' ' '\n' | sed '/^$/d' | sort -u >"$staged/$notices/disabled-features"
# Programs built with this Qt find its host tools where its CMake files look for them.
for tool in "${host_tool_names[@]}"; do ln -sfn "$host_tools/$tool" "$staged/bin/$tool"; done
rm -rf "$prefix"
mv "$staged" "$prefix"
rm -rf "$work"
say "done in $((($(date +%s) - start) / 60)) min, $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
