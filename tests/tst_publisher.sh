#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Who publishes the game is set in one place: the source tree given is configured in a scratch
# folder with a publisher of its own, and every file the build fills in (the about window's
# header, the desktop entry, the metainfo, the manual pages, the Debian copyright and both
# changelogs, the package metadata and the install rules) names that publisher and none of the
# defaults. Values with quotes, a backslash and an ampersand reach C++ and XML intact.
#   tst_publisher.sh SOURCE_DIR C++_COMPILER
set -euo pipefail
source=$1
compiler=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

author='Школа № 5 «Гимназия» "Ступени" \ 5А'
vendor='School No. 5 & Co'
email=teacher@school5.test
homepage=http://school5.test/hanoi
app_id=test.school5.hanoi
build=$scratch/build
cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF -DHANOI_AUTHOR="$author" \
    -DHANOI_VENDOR="$vendor" -DHANOI_EMAIL="$email" -DHANOI_HOMEPAGE="$homepage" \
    -DHANOI_APP_ID="$app_id" >"$scratch/cmake.log" 2>&1 || { cat "$scratch/cmake.log"; fail "cmake"; }

filled=("$build"/generated/publisher.h "$build"/shipped/* "$build/CPackConfig.cmake"
    "$build/cmake_install.cmake")
for default in example.org org.example 'Hanoi team' 'Команда проекта'; do
    grep -lF "$default" "${filled[@]}" && fail "a default is left: $default"
done

# The about window's strings as the program has them.
cat >"$scratch/show.cpp" <<'EOF'
#include "publisher.h"
#include <cstdio>
int main() { std::printf("%s\n%s\n%s\n", kPublisherAuthor, kPublisherEmail, kPublisherSite); }
EOF
"$compiler" -std=c++17 -I"$build/generated" -o "$scratch/show" "$scratch/show.cpp"
expected=$(printf '%s\n%s\n%s' "$author" "$email" school5.test/hanoi)
[ "$("$scratch/show")" = "$expected" ] || fail "the about window would show: $("$scratch/show")"

shipped=$build/shipped
grep -qx "Icon=$app_id" "$shipped/hanoi-tower.desktop" || fail "the desktop entry's icon"
xmllint --noout "$shipped/hanoi-tower.metainfo.xml" || fail "the metainfo is not XML"
for line in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "<developer_name>School No. 5 &amp; Co</developer_name>" \
    "<url type=\"homepage\">$homepage</url>"; do
    grep -qF "$line" "$shipped/hanoi-tower.metainfo.xml" || fail "the metainfo lacks $line"
done
grep -qxF "$vendor <$email>." "$shipped/hanoi-tower.6" || fail "the English manual page's author"
grep -qxF "$author <$email>." "$shipped/hanoi-tower.ru.6" || fail "the Russian manual page's author"
grep -qxF "Upstream-Contact: $vendor <$email>" "$shipped/copyright" || fail "copyright's contact"
grep -qxF "Source: $homepage" "$shipped/copyright" || fail "copyright's source"
grep -qF " -- $vendor <$email>  " "$shipped/changelog" || fail "the Debian changelog's signature"
grep -qF " $vendor <$email> - " "$shipped/changelog.rpm" || fail "the RPM changelog's signature"
for line in "set(CPACK_PACKAGE_VENDOR \"$vendor\")" \
    "set(CPACK_PACKAGE_CONTACT \"$vendor <$email>\")" \
    "set(CPACK_PACKAGE_HOMEPAGE_URL \"$homepage\")"; do
    grep -qxF "$line" "$build/CPackConfig.cmake" || fail "the package metadata lacks $line"
done
for installed in "$app_id.desktop" "$app_id.metainfo.xml" "$app_id.png"; do
    grep -qF "$installed" "$build/cmake_install.cmake" || fail "nothing is installed as $installed"
done
