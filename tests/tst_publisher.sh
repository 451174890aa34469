#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Who publishes the game is set in one place. The source tree given is configured in scratch
# folders, once for each row of the table below, and every file the build fills in (the about
# window's header, the desktop entry, the metainfo, the manual pages, the Debian copyright and
# both changelogs, the package metadata and install rules, the Windows resources and the
# Windows licence notice) is read:
# - with a publisher given, each names that publisher and no placeholder; values with quotes, a
#   backslash and an ampersand reach C++, XML and roff intact;
# - with none given, or with the placeholders older build folders cached, nothing names anyone:
#   the about window's lines are empty, no contact, page or publisher is written where it can
#   be left out, the notice sends the reader only to the source archive and to whoever gave
#   them the program, and what a format cannot do without says that nobody is named.
#   tst_publisher.sh SOURCE_DIR C++_COMPILER
set -euo pipefail
source=$1
compiler=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL [$row]: $*" >&2; failures=$((failures + 1)); }
# Fails unless FILE has a line that is exactly LINE.
has_line() { grep -qxF -- "$2" "$1" || fail "$(basename "$1") lacks the line: $2"; }
lacks() { ! grep -qF -- "$2" "$1" || fail "$(basename "$1") has: $(grep -F -- "$2" "$1")"; }

author='Школа № 5 «Гимназия» "Ступени" \ 5А'
vendor='School No. 5 & Co'
email=teacher@school5.test
homepage=http://school5.test/hanoi
app_id=test.school5.hanoi
nobody='Unnamed maintainer <nobody@hanoi-tower.invalid>'
placeholders=(example.org 'Hanoi team' 'Команда проекта' Humanity)

#   row            what is given
rows=(
    "given         all"
    "not-given     none"
    "placeholders  old"
)

# The about window's strings as the program has them, one a line.
about() {
    cat >"$scratch/show.cpp" <<'EOF'
#include "publisher.h"
#include <cstdio>
int main() { std::printf("%s\n%s\n%s\n", kPublisherAuthor, kPublisherEmail, kPublisherSite); }
EOF
    "$compiler" -std=c++17 -I"$1/generated" -o "$scratch/show" "$scratch/show.cpp"
    "$scratch/show"
}
# A manual page as man shows it, on lines long enough for any value here.
rendered() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | sed 's/^ *//'; }
# A value of the build's cache.
cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

for entry in "${rows[@]}"; do
    read -r row given <<<"$entry"
    build=$scratch/$row
    settings=()
    case $given in
    all) settings=(-DHANOI_AUTHOR="$author" -DHANOI_VENDOR="$vendor" -DHANOI_EMAIL="$email"
        -DHANOI_HOMEPAGE="$homepage" -DHANOI_APP_ID="$app_id") ;;
    old) settings=(-DHANOI_AUTHOR='Команда проекта «Ханойская башня»' -DHANOI_VENDOR='Hanoi team'
        -DHANOI_EMAIL=hanoi@example.org -DHANOI_HOMEPAGE=https://www.example.org/hanoi) ;;
    esac
    cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF "${settings[@]}" >"$scratch/cmake.log" 2>&1 \
        || { cat "$scratch/cmake.log"; fail "cmake"; continue; }
    shipped=$build/shipped
    # The Windows notice, written as the Windows build writes it, from this build's settings.
    notice=$build/notice.txt
    cmake -DOUTPUT="$notice" -DHANOI_HOMEPAGE="$(cached "$build" HANOI_HOMEPAGE)" \
        -DHANOI_EMAIL="$(cached "$build" HANOI_EMAIL)" -DHANOI_SOURCE_ARCHIVE=source.tar.xz \
        -P "$source/cmake/WindowsNotice.cmake" || fail "the Windows notice"
    filled=("$build"/generated/publisher.h "$shipped"/* "$build/CPackConfig.cmake"
        "$build/cmake_install.cmake" "$build"/windows/* "$notice")
    for placeholder in "${placeholders[@]}"; do
        if grep -lF "$placeholder" "${filled[@]}"; then fail "a placeholder is left: $placeholder"; fi
    done
    xmllint --noout "$shipped/hanoi-tower.metainfo.xml" || fail "the metainfo is not XML"
    dpkg-parsechangelog -l "$shipped/changelog" >/dev/null || fail "the Debian changelog does not parse"
    # The copyright file's header is one paragraph, whatever it leaves out.
    [ "$(sed -n '1,/^$/p' "$shipped/copyright" | grep -c :)" -ge 2 ] \
        && sed -n '1,/^$/p' "$shipped/copyright" | grep -q '^Upstream-Name: hanoi-tower$' \
        || fail "copyright's header paragraph is broken"

    if [ "$given" = all ]; then
        if grep -lF org.example "${filled[@]}"; then fail "the placeholder id is left"; fi
        expected=$(printf '%s\n%s\n%s' "$author" "$email" school5.test/hanoi)
        [ "$(about "$build")" = "$expected" ] || fail "the about window would show: $(about "$build")"
        has_line "$shipped/hanoi-tower.desktop" "Icon=$app_id"
        for line in "  <id>$app_id</id>" "  <launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
            "  <developer_name>School No. 5 &amp; Co</developer_name>" \
            "  <url type=\"homepage\">$homepage</url>"; do
            has_line "$shipped/hanoi-tower.metainfo.xml" "$line"
        done
        rendered "$shipped/hanoi-tower.6" >"$scratch/man.en"
        grep -A1 -x AUTHOR "$scratch/man.en" | grep -qxF "$vendor <$email>." \
            || fail "the English manual page's author: $(grep -A1 -x AUTHOR "$scratch/man.en")"
        rendered "$shipped/hanoi-tower.ru.6" >"$scratch/man.ru"
        grep -A1 -x АВТОР "$scratch/man.ru" | grep -qxF "$author <$email>." \
            || fail "the Russian manual page's author: $(grep -A1 -x АВТОР "$scratch/man.ru")"
        has_line "$shipped/copyright" "Upstream-Contact: $vendor <$email>"
        has_line "$shipped/copyright" "Source: $homepage"
        has_line "$shipped/copyright" "Copyright: 2026 $author <$email>"
        has_line "$shipped/changelog" " -- $vendor <$email>  Tue, 15 Dec 2026 00:00:00 +0000"
        grep -qF "* Tue Dec 15 2026 $vendor <$email> - " "$shipped/changelog.rpm" \
            || fail "the RPM changelog's signature"
        for line in "set(CPACK_PACKAGE_VENDOR \"$vendor\")" \
            "set(CPACK_PACKAGE_CONTACT \"$vendor <$email>\")" \
            "set(CPACK_DEBIAN_PACKAGE_MAINTAINER \"$vendor <$email>\")" \
            "set(CPACK_PACKAGE_HOMEPAGE_URL \"$homepage\")" \
            "set(CPACK_NSIS_CONTACT \"$email\")" "set(CPACK_NSIS_URL_INFO_ABOUT \"$homepage\")"; do
            has_line "$build/CPackConfig.cmake" "$line"
        done
        grep -qF "%define packager $vendor <$email>" "$build/CPackConfig.cmake" \
            || fail "the RPM names no packager"
        for installed in "$app_id.desktop" "$app_id.metainfo.xml" "$app_id.png"; do
            grep -qF "$installed" "$build/cmake_install.cmake" || fail "nothing is installed as $installed"
        done
        has_line "$notice" "Если этого файла у вас нет, спросите его там, где получили программу, или на странице"
        has_line "$notice" "$homepage (почта: $email)."
        has_line "$notice" "If you received the program without it, ask where you got the program,"
        has_line "$notice" "or at $homepage (e-mail: $email)."
    else
        [ "$(about "$build" | tr '\n' '|')" = '|||' ] \
            || fail "the about window would show: $(about "$build")"
        for field in developer_name '<url'; do
            lacks "$shipped/hanoi-tower.metainfo.xml" "$field"
        done
        rendered "$shipped/hanoi-tower.6" >"$scratch/man.en"
        rendered "$shipped/hanoi-tower.ru.6" >"$scratch/man.ru"
        grep -qx AUTHOR "$scratch/man.en" && fail "the English manual page names an author"
        grep -qx АВТОР "$scratch/man.ru" && fail "the Russian manual page names an author"
        # The pages still end with their licence.
        grep -qx COPYRIGHT "$scratch/man.en" || fail "the English manual page lost its COPYRIGHT"
        for field in Upstream-Contact: Source: @; do
            lacks "$shipped/copyright" "$field"
        done
        [ "$(grep -c '^Copyright: 2026 the authors of hanoi-tower$' "$shipped/copyright")" = 2 ] \
            || fail "copyright's holders: $(grep '^Copyright:' "$shipped/copyright")"
        has_line "$shipped/changelog" " -- $nobody  Tue, 15 Dec 2026 00:00:00 +0000"
        grep -qF "* Tue Dec 15 2026 $nobody - " "$shipped/changelog.rpm" \
            || fail "the RPM changelog's signature"
        # CPack's own default vendor is kept out by an empty one; the installer writes no
        # Publisher, Contact or URLInfoAbout for an empty value.
        for line in 'set(CPACK_PACKAGE_VENDOR "")' "set(CPACK_DEBIAN_PACKAGE_MAINTAINER \"$nobody\")" \
            'set(CPACK_NSIS_CONTACT "")' 'set(CPACK_NSIS_URL_INFO_ABOUT "")'; do
            has_line "$build/CPackConfig.cmake" "$line"
        done
        for field in CPACK_PACKAGE_CONTACT CPACK_PACKAGE_HOMEPAGE_URL packager CompanyName; do
            lacks "$build/CPackConfig.cmake" "$field"
        done
        [ "$(grep -c 'CPACK_PACKAGE_VENDOR' "$build/CPackConfig.cmake")" = 1 ] \
            || fail "CPackConfig.cmake names a vendor: $(grep CPACK_PACKAGE_VENDOR "$build/CPackConfig.cmake")"
        for file in "$build"/windows/*; do
            lacks "$file" CompanyName
        done
        has_line "$notice" "Если этого файла у вас нет, спросите его там, где получили программу."
        has_line "$notice" "If you received the program without it, ask where you got the program."
        for fallback in 'на странице' почта e-mail 'or at'; do
            lacks "$notice" "$fallback"
        done
        grep -qF source.tar.xz "$notice" || fail "the notice does not name the source archive"
    fi
done
exit $((failures > 0))
