# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: one executable that needs nothing beside it, the portable zip holding it
# and a Russian installer for all users of the machine.

if(MINGW)
    # libgcc, libstdc++ and winpthread linked in: a plain MinGW build needs three DLLs beside
    # the .exe that no Windows machine has.
    target_link_options(project1 PRIVATE -static -static-libgcc -static-libstdc++)
    # Only the code and data that are reached get linked, without symbols.
    foreach(target hanoi_rules hanoi project1)
        target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
    endforeach()
    target_link_options(project1 PRIVATE -Wl,--gc-sections $<$<NOT:$<CONFIG:Debug>>:-s>)
endif()

# The licence a user agrees to in the installer and finds beside the program: the game's
# GPL and, before it, a note on the Qt libraries inside the executable and where the source
# of both is offered.
file(READ "${PROJECT_SOURCE_DIR}/resources/windows/notice.txt" notice)
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" gpl)
# The byte order mark tells the installer's licence page the text is UTF-8.
string(ASCII 239 187 191 bom)
file(WRITE "${PROJECT_BINARY_DIR}/LICENSE.txt" "${bom}${notice}\n${gpl}")
install(FILES "${PROJECT_BINARY_DIR}/LICENSE.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
# The zip holds the program at its top, not under the prefix the Debian package uses.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX "")
# The installer's file name differs from the zip's by its suffix only.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/WindowsCPackNames.cmake")

set(CPACK_PACKAGE_INSTALL_DIRECTORY "Ханойская башня")
# One entry in the list of programs whatever the version, which a newer installer replaces.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${CPACK_PACKAGE_NAME})
set(CPACK_PACKAGE_EXECUTABLES project1 "Ханойская башня")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_BINARY_DIR}/LICENSE.txt")
set(CPACK_NSIS_PACKAGE_NAME "Ханойская башня")
set(CPACK_NSIS_DISPLAY_NAME "Ханойская башня")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME project1.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/windows/project1.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/windows/project1.ico")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

# CMake's own installer script made a 64-bit Unicode program: the Russian texts survive
# whatever code page the machine has, and it runs where only 64-bit Windows programs can (a
# 64-bit Wine). Russian is its only language, whatever the system's is.
file(READ "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in" nsis)
string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
    "  !insertmacro MUI_LANGUAGE \"Russian\"\n" nsis "${nsis}")
string(REPLACE "!define VERSION" "Target amd64-unicode\n  !define VERSION" nsis "${nsis}")
file(WRITE "${PROJECT_BINARY_DIR}/nsis/NSIS.template.in" "${nsis}")
list(PREPEND CMAKE_MODULE_PATH "${PROJECT_BINARY_DIR}/nsis")
