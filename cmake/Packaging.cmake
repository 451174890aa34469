# SPDX-License-Identifier: GPL-3.0-or-later
# How the game is shipped: the Windows executable's resources, the files `cmake --install`
# puts under the prefix for a Linux desktop, and the Debian package built from them.

# The desktop entry, the icons in the theme and the metainfo all go by this name.
set(HANOI_APP_ID org.example.hanoi)
set(HANOI_ICON_SIZES 256 128 64 48 32 16)

if(WIN32)
    # A program with a window only: no console opens beside it.
    set_target_properties(project1 PROPERTIES WIN32_EXECUTABLE ON)
    target_sources(project1 PRIVATE resources/windows/project1.rc)
    if(MSVC)
        # The manifest comes from the resource script; a second one made by the linker
        # would clash with it.
        target_link_options(project1 PRIVATE /MANIFEST:NO)
    endif()
endif()

include(GNUInstallDirs)
if(WIN32)
    # One folder holds all: the program runs from wherever the zip was unpacked.
    install(TARGETS project1 RUNTIME DESTINATION .)
else()
    install(TARGETS project1 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(UNIX AND NOT APPLE)
    install(FILES resources/linux/${HANOI_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES resources/linux/${HANOI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    foreach(size IN LISTS HANOI_ICON_SIZES)
        install(FILES resources/icon/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${HANOI_APP_ID}.png)
    endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hanoi-tower)
set(CPACK_PACKAGE_VENDOR "Hanoi team")
set(CPACK_PACKAGE_CONTACT "Hanoi team <hanoi@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tower of Hanoi puzzle for informatics lessons (Ханойская башня)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The pupil moves 3 to 6 rings from plate A to plate C, one at a time and never a larger "
    "ring onto a smaller one. Every move is written into a plan, and moves can be taken "
    "back one by one. The program is in Russian.")
set(CPACK_STRIP_FILES ON)
# The package lays the files out as the system's own, under /usr, whatever prefix the
# build tree was configured with.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are set in Arial; Liberation Sans takes its place with the same metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
endif()
include(CPack)
