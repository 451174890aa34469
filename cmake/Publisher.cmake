# SPDX-License-Identifier: GPL-3.0-or-later
# Who publishes the game, set in this one place (cmake -DHANOI_EMAIL=... and so on), and what
# each shipped file makes of it. A setting left empty names nobody: the about window, the
# packages, the manual pages and the Windows notice leave out what they would have said with
# it; where a format cannot do without a value, the value below says plainly that nobody is
# named. CONTRIBUTING.md says where each value goes.
set(HANOI_AUTHOR "" CACHE STRING
    "Who made the game, as Russian readers see it: the about window, the Russian manual page")
set(HANOI_VENDOR "" CACHE STRING
    "The publisher's name in Latin letters: package metadata, AppStream, English manual page")
set(HANOI_EMAIL "" CACHE STRING "The publisher's e-mail address")
set(HANOI_HOMEPAGE "" CACHE STRING
    "The game's web page; the about window shows it without its scheme")
# The desktop entry, the icons in the theme, the metainfo and the running program all go by
# this name, which AppStream and Wayland want in reverse-DNS form. Only a publisher's own domain
# makes a true one; without one, a name under example.org, which RFC 2606 reserves so that it
# is nobody's, claims no one's domain. It is a file name, never shown as text, and it stays
# the same for every build that is not told otherwise, so that a later package replaces the
# files of an earlier one.
set(HANOI_APP_ID "org.example.hanoi" CACHE STRING
    "Reverse-DNS id of the desktop entry, the icons, the metainfo and the running program")

# Build folders that cached the placeholder publisher of earlier versions would go on shipping
# it: those values are taken for not given.
set(settings HANOI_AUTHOR HANOI_VENDOR HANOI_EMAIL HANOI_HOMEPAGE)
set(placeholders "Команда проекта «Ханойская башня»" "Hanoi team" hanoi@example.org
    https://www.example.org/hanoi)
foreach(setting placeholder IN ZIP_LISTS settings placeholders)
    if("${${setting}}" STREQUAL placeholder)
        message(STATUS "${setting} held the placeholder \"${placeholder}\": taken as not given")
        set_property(CACHE ${setting} PROPERTY VALUE "")
        set(${setting} "")
    endif()
endforeach()
unset(settings)
unset(placeholders)

# "Name <address>", or whichever of the two is given, or nothing.
function(hanoi_mailbox name email out)
    if(NOT name STREQUAL "" AND NOT email STREQUAL "")
        set(${out} "${name} <${email}>" PARENT_SCOPE)
    else()
        set(${out} "${name}${email}" PARENT_SCOPE)
    endif()
endfunction()
# Text for a roff manual page: a backslash printed as such, and a line that cannot be read as a
# request however the text begins.
function(hanoi_roff text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    set(${out} "\\&${text}" PARENT_SCOPE)
endfunction()
# Text for XML content.
function(hanoi_xml text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The publisher's name and address together, for the English manual page and the Debian
# copyright's Upstream-Contact; the author's, for the Russian manual page.
hanoi_mailbox("${HANOI_VENDOR}" "${HANOI_EMAIL}" HANOI_VENDOR_CONTACT)
hanoi_mailbox("${HANOI_AUTHOR}" "${HANOI_EMAIL}" HANOI_AUTHOR_CONTACT)
# A manual page's AUTHOR section, only where there is someone to name.
set(HANOI_MAN_AUTHOR_EN "")
if(NOT HANOI_VENDOR_CONTACT STREQUAL "")
    hanoi_roff("${HANOI_VENDOR_CONTACT}" roff)
    set(HANOI_MAN_AUTHOR_EN ".SH AUTHOR\n${roff}.")
endif()
set(HANOI_MAN_AUTHOR_RU "")
if(NOT HANOI_AUTHOR_CONTACT STREQUAL "")
    hanoi_roff("${HANOI_AUTHOR_CONTACT}" roff)
    set(HANOI_MAN_AUTHOR_RU ".SH АВТОР\n${roff}.")
endif()
hanoi_xml("${HANOI_VENDOR}" HANOI_VENDOR_XML)
hanoi_xml("${HANOI_HOMEPAGE}" HANOI_HOMEPAGE_XML)
# The Debian copyright file must give every group of files a Copyright line. Without an author
# it says what is true of any program: its authors hold the copyright.
if(HANOI_AUTHOR STREQUAL "")
    hanoi_mailbox("the authors of hanoi-tower" "${HANOI_EMAIL}" HANOI_COPYRIGHT_HOLDER)
else()
    set(HANOI_COPYRIGHT_HOLDER "${HANOI_AUTHOR_CONTACT}")
endif()
# A Debian package must name a maintainer, and each changelog entry is signed, as "Name
# <address>" both; rpmbuild refuses a changelog entry without a name. Without a publisher they
# say that nobody is named, at an address in .invalid, the top-level domain RFC 2606 reserves
# for addresses that are obviously none. A name without an address, or an address without a
# name, is completed the same way.
set(name "${HANOI_VENDOR}")
if(name STREQUAL "")
    set(name "Unnamed maintainer")
endif()
set(email "${HANOI_EMAIL}")
if(email STREQUAL "")
    set(email "nobody@hanoi-tower.invalid")
endif()
set(HANOI_MAINTAINER "${name} <${email}>")
unset(name)
unset(email)

# The about window's lines, as C++ string literals in a header of the build's own; empty ones
# are not shown.
function(hanoi_c_literal value out)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
hanoi_c_literal("${HANOI_AUTHOR}" author_literal)
hanoi_c_literal("${HANOI_EMAIL}" email_literal)
string(REGEX REPLACE "^[A-Za-z][A-Za-z0-9+.-]*://" "" site "${HANOI_HOMEPAGE}")
hanoi_c_literal("${site}" site_literal)
configure_file(windows/publisher.h.in generated/publisher.h @ONLY)

# configure_file(... @ONLY) for a template some of whose lines name the publisher: each line
# naming one of the variables given after OPTIONAL_LINES is left out while that variable is
# empty, so that no field, heading or sentence is left without what it was for.
function(hanoi_configure_publisher_file template output)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" OPTIONAL_LINES)
    file(READ "${template}" text)
    foreach(variable IN LISTS arg_OPTIONAL_LINES)
        if("${${variable}}" STREQUAL "")
            string(REGEX REPLACE "[^\n]*@${variable}@[^\n]*\n" "" text "${text}")
        endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}")
    file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY)
endfunction()
