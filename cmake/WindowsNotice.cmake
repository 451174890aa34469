# SPDX-License-Identifier: GPL-3.0-or-later
# The note that heads LICENSE.txt beside the Windows program: what else the executable holds and
# where its source is. Its written offer points to the source archive shipped with the program;
# a web page and an e-mail address to ask at are added only when the build was told them
# (HANOI_HOMEPAGE, HANOI_EMAIL).
#
# hanoi_windows_notice(OUTPUT) writes it from resources/windows/notice.txt.in, with HANOI_VERSION,
# HANOI_QT_VERSION, HANOI_QT_DEBIAN_SOURCE and HANOI_SOURCE_ARCHIVE taken from the caller. Run as
# a script (cmake -DOUTPUT=... -DHANOI_HOMEPAGE=... -P WindowsNotice.cmake) it does the same.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    # The policies the project's own CMakeLists.txt sets, for the function below.
    cmake_minimum_required(VERSION 3.25)
endif()
set(HANOI_WINDOWS_NOTICE_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/../resources/windows/notice.txt.in")

function(hanoi_windows_notice output)
    # The sentence on where else to ask for the source goes on after "где получили программу"
    # and "ask where you got the program".
    set(HANOI_SOURCE_REQUEST_RU "")
    set(HANOI_SOURCE_REQUEST_EN "")
    if(NOT "${HANOI_HOMEPAGE}" STREQUAL "" AND NOT "${HANOI_EMAIL}" STREQUAL "")
        set(HANOI_SOURCE_REQUEST_RU ", или на странице\n${HANOI_HOMEPAGE} (почта: ${HANOI_EMAIL})")
        set(HANOI_SOURCE_REQUEST_EN ",\nor at ${HANOI_HOMEPAGE} (e-mail: ${HANOI_EMAIL})")
    elseif(NOT "${HANOI_HOMEPAGE}" STREQUAL "")
        set(HANOI_SOURCE_REQUEST_RU ", или на странице\n${HANOI_HOMEPAGE}")
        set(HANOI_SOURCE_REQUEST_EN ",\nor at ${HANOI_HOMEPAGE}")
    elseif(NOT "${HANOI_EMAIL}" STREQUAL "")
        set(HANOI_SOURCE_REQUEST_RU ", или по почте\n${HANOI_EMAIL}")
        set(HANOI_SOURCE_REQUEST_EN ",\nor by e-mail at ${HANOI_EMAIL}")
    endif()
    configure_file("${HANOI_WINDOWS_NOTICE_TEMPLATE}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    hanoi_windows_notice("${OUTPUT}")
endif()
