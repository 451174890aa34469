# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: one 32-bit executable for Windows 7 SP1 to 11 that needs nothing beside it,
# the portable zip holding it with its licence notices, and a Russian installer for all users of
# the machine.

# What the start-up under Wine is measured against (bench/wine.sh): an empty main window of the
# game's size, linked as the game is. Built only when asked for.
# It carries the game's manifest, which decides the common controls and the scaling Windows
# starts a program with.
file(WRITE "${HANOI_WINDOWS_RESOURCES}/bare.rc"
    "1 24 \"${HANOI_WINDOWS_RESOURCES}/project1.manifest\"\n")
qt_add_executable(bare WIN32 EXCLUDE_FROM_ALL bench/bare.cpp "${HANOI_WINDOWS_RESOURCES}/bare.rc")
target_link_libraries(bare PRIVATE Qt::Widgets hanoi_options)

get_target_property(qt_core_type Qt::Core TYPE)
foreach(program project1 bare)
    if(MINGW)
        # libgcc, libstdc++ and winpthread linked in: a plain MinGW build needs three DLLs beside
        # the .exe that no Windows machine has. Windows 7 is version 6.1: a program marked for a
        # later version does not start there.
        target_link_options(${program} PRIVATE -static -static-libgcc -static-libstdc++
            LINKER:--major-subsystem-version,6 LINKER:--minor-subsystem-version,1
            LINKER:--major-os-version,6 LINKER:--minor-os-version,1)
        # Only the code and data that are reached get linked, without symbols and without the
        # time of linking, so that the same sources make the same file. The packages take it as
        # it is.
        target_link_options(${program} PRIVATE -Wl,--gc-sections $<$<NOT:$<CONFIG:Debug>>:-s>
            LINKER:--no-insert-timestamp)
    endif()
    # A static Qt links its plugins in; of those this program needs only the Windows platform,
    # the Windows styles and the JPEG reader of the photos.
    if(qt_core_type STREQUAL "STATIC_LIBRARY")
        qt_import_plugins(${program}
            INCLUDE_BY_TYPE platforms Qt::QWindowsIntegrationPlugin
            INCLUDE_BY_TYPE styles Qt::QWindowsVistaStylePlugin
            INCLUDE_BY_TYPE imageformats Qt::QJpegPlugin)
    endif()
endforeach()
if(MINGW)
    foreach(target hanoi_rules hanoi project1 bare)
        target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    endforeach()
    set(CPACK_STRIP_FILES OFF)
endif()

# Qt's own texts (context menus, file dialogs, message boxes) in Russian: the translation of the
# Qt in use, carried inside the program. Stored uncompressed, so that the check of the executable
# finds it byte for byte.
set(HANOI_QT_TRANSLATION "/usr/share/qt${QT_VERSION_MAJOR}/translations/qtbase_ru.qm" CACHE FILEPATH
    "Qt's Russian translation carried by the Windows program")
if(NOT EXISTS "${HANOI_QT_TRANSLATION}")
    message(FATAL_ERROR "No ${HANOI_QT_TRANSLATION}: install Qt's translations "
        "(qttranslations5-l10n)")
endif()
# Its objects go into every program that links the windows, as the other resources do: from a
# static library the linker would drop them, since no code names them.
file(WRITE "${PROJECT_BINARY_DIR}/translations.qrc" "<RCC><qresource prefix=\"/translations\">\
<file alias=\"qtbase_ru.qm\">${HANOI_QT_TRANSLATION}</file></qresource></RCC>\n")
qt_add_resources(translation_sources "${PROJECT_BINARY_DIR}/translations.qrc"
    OPTIONS --no-compress)
add_library(hanoi_qt_translation OBJECT ${translation_sources})
target_link_libraries(hanoi_qt_translation PRIVATE Qt::Core)
target_link_libraries(hanoi INTERFACE "$<TARGET_OBJECTS:hanoi_qt_translation>")

# What a user finds beside the program and agrees to in the installer: the game's GPL after a
# note on what else is inside the executable and where its source is; the LGPL of Qt; and the
# third-party notice of every library linked in and of Qt's translation. HANOI_QT_NOTICES is a
# folder that cmake/mingw/build-qt.sh fills beside the Qt it builds.
set(HANOI_QT_NOTICES "" CACHE PATH "Licence material of the Qt linked in (from build-qt.sh)")
set(HANOI_QT_DEBIAN_SOURCE "" CACHE STRING "Debian source version of the Qt linked in")
set(HANOI_SOURCE_ARCHIVE "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-source.tar.xz")
set(HANOI_VERSION ${PROJECT_VERSION})
set(HANOI_QT_VERSION ${Qt${QT_VERSION_MAJOR}Core_VERSION})
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The Debian package holding FILE: "PACKAGE VERSION" in OUT, and with SOURCE "PACKAGE VERSION"
# of the source package it was built from in SOURCE. The notices name versions from the packages
# the build used, never what a tool says of itself: Debian's MinGW-w64 GCC 12.2.0 reports 12.0.0.
function(hanoi_debian_package file out)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "SOURCE" "")
    file(REAL_PATH "${file}" path)
    execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner
        RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT owner MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "No Debian package holds ${path}")
    endif()
    set(package ${CMAKE_MATCH_1})
    execute_process(
        COMMAND dpkg-query -W "-f=\${Version}\n\${source:Package} \${source:Version}" ${package}
        OUTPUT_VARIABLE versions RESULT_VARIABLE failed)
    if(failed OR NOT versions MATCHES "^([^\n]+)\n([^\n]+)$")
        message(FATAL_ERROR "The version of ${package} is unknown")
    endif()
    set(${out} "${package} ${CMAKE_MATCH_1}" PARENT_SCOPE)
    if(arg_SOURCE)
        set(${arg_SOURCE} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
endfunction()

# Windows text files: a byte order mark, which tells Notepad and the installer's licence page
# the text is UTF-8, and CRLF line ends, without which the Notepad of Windows 7 and 8.1 shows
# the whole text as one block.
string(ASCII 239 187 191 bom)
function(hanoi_write_windows_text file text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${file}" "${bom}${text}")
endfunction()

set(licence_files "${PROJECT_BINARY_DIR}/LICENSE.txt")
if(HANOI_QT_NOTICES)
    hanoi_debian_package("${HANOI_QT_TRANSLATION}" translation_package
        SOURCE HANOI_QT_TRANSLATION_DEBIAN_SOURCE)
    # cmake/mingw/build-windows.sh puts this source package into the source archive, so that
    # it is the one the notices name.
    file(WRITE "${PROJECT_BINARY_DIR}/qt-translation-source"
        "${HANOI_QT_TRANSLATION_DEBIAN_SOURCE}\n")
    set(runtime_packages "")
    foreach(library libstdc++.a libgcc.a)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        hanoi_debian_package("${path}" package)
        list(APPEND runtime_packages "${package}")
        if(library STREQUAL "libstdc++.a")
            string(REGEX REPLACE " .*" "" gcc_package "${package}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES runtime_packages)
    list(JOIN runtime_packages ", " gcc_packages)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libmingwex.a
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    hanoi_debian_package("${path}" mingw_package)
    string(REGEX REPLACE " .*" "" mingw_name "${mingw_package}")
    string(REGEX REPLACE " .*" "" translation_name "${translation_package}")
    execute_process(
        COMMAND ${Python3_EXECUTABLE} "${CMAKE_CURRENT_LIST_DIR}/mingw/notices.py"
            --source-archive "${HANOI_SOURCE_ARCHIVE}"
            --qt-attributions "${HANOI_QT_NOTICES}" --qt-version "${HANOI_QT_VERSION}"
            --debian-qt-source "${HANOI_QT_DEBIAN_SOURCE}"
            --translation-package "${translation_package}"
            --translation-source "${HANOI_QT_TRANSLATION_DEBIAN_SOURCE}"
            --translation-copyright /usr/share/doc/${translation_name}/copyright
            --gcc-packages "${gcc_packages}"
            --gcc-copyright /usr/share/doc/${gcc_package}/copyright
            --mingw-package "${mingw_package}"
            --mingw-copyright /usr/share/doc/${mingw_name}/copyright
            "${PROJECT_BINARY_DIR}/THIRD-PARTY.txt"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "The third-party notice could not be written")
    endif()
    file(READ "${HANOI_QT_NOTICES}/LICENSE.LGPL3" lgpl)
    hanoi_write_windows_text("${PROJECT_BINARY_DIR}/LGPL-3.txt" "${lgpl}")
    list(APPEND licence_files "${PROJECT_BINARY_DIR}/LGPL-3.txt"
        "${PROJECT_BINARY_DIR}/THIRD-PARTY.txt")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/WindowsNotice.cmake)
hanoi_windows_notice("${PROJECT_BINARY_DIR}/notice.txt")
file(READ "${PROJECT_BINARY_DIR}/notice.txt" notice)
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" gpl)
hanoi_write_windows_text("${PROJECT_BINARY_DIR}/LICENSE.txt" "${notice}\n${gpl}")
install(FILES ${licence_files} DESTINATION .)
# The installer shows one licence text: all of them, one after the other, each paragraph on one
# line, which the page wraps to its width.
execute_process(
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_CURRENT_LIST_DIR}/mingw/licence_page.py"
        "${PROJECT_BINARY_DIR}/licence-page.txt" ${licence_files}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The installer's licence page could not be written")
endif()

# 64-bit builds exist only to be played under a 64-bit Wine where no 32-bit code runs; the
# program ships for 32-bit Windows, which 64-bit Windows runs as well.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(windows_bits 64)
else()
    set(windows_bits 32)
endif()
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win${windows_bits})
# The zip holds the program at its top, not under the prefix the Debian package uses.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX "")
# The installer's file name differs from the zip's by its suffix only.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/WindowsCPackNames.cmake")

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Ханойская башня")
# One entry in the list of programs whatever the version, which a newer installer replaces.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_EXECUTABLES project1 "Ханойская башня")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_BINARY_DIR}/licence-page.txt")
set(CPACK_NSIS_PACKAGE_NAME "Ханойская башня")
set(CPACK_NSIS_DISPLAY_NAME "Ханойская башня")
# A 32-bit program: "Program Files (x86)" on 64-bit Windows, "Program Files" on 32-bit Windows.
if(windows_bits EQUAL 64)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
else()
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
endif()
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME project1.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/windows/project1.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/windows/project1.ico")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The welcome and the last page's titles name the program in three lines.
set(CPACK_NSIS_WELCOME_TITLE_3LINES ON)
set(CPACK_NSIS_FINISH_TITLE_3LINES ON)
# The last page offers to start the game. In a silent installation there is no page, and so no
# game started.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN project1.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

# CMake's own installer script, edited into the game's (WindowsInstaller.cmake).
set(NSIS_TEMPLATE "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in")
set(NSIS_OUTPUT "${PROJECT_BINARY_DIR}/nsis/NSIS.template.in")
set(WINDOWS_BITS ${windows_bits})
set(VENDOR "${CPACK_PACKAGE_VENDOR}")
include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
list(PREPEND CMAKE_MODULE_PATH "${PROJECT_BINARY_DIR}/nsis")
