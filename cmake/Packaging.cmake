# SPDX-License-Identifier: GPL-3.0-or-later
# How the game is shipped: the Windows executable's resources, the files `cmake --install`
# puts under the prefix for a Linux desktop, and the Debian and RPM packages built from them.

# The command a Linux system gets, built as a program of its own from the same source and
# library as project1, which the tests, the benchmarks and `./build.sh run` start from the
# build folder.
set(HANOI_COMMAND hanoi-tower)

if(WIN32)
    # A program with a window only: no console opens beside it.
    set_target_properties(project1 PROPERTIES WIN32_EXECUTABLE ON)
    target_sources(project1 PRIVATE "${HANOI_WINDOWS_RESOURCES}/project1.rc")
    # The resource compiler does not report the files the script includes.
    set_source_files_properties("${HANOI_WINDOWS_RESOURCES}/project1.rc" PROPERTIES
        OBJECT_DEPENDS "${HANOI_WINDOWS_RESOURCES}/project1.manifest;${PROJECT_SOURCE_DIR}/resources/windows/project1.ico")
    if(MSVC)
        # The manifest comes from the resource script; a second one made by the linker
        # would clash with it.
        target_link_options(project1 PRIVATE /MANIFEST:NO)
    endif()
endif()

include(GNUInstallDirs)
# The folders an installation or a package creates are rwxr-xr-x whatever the umask of whoever
# builds: a user's is 002 on Debian 13, and lintian and rpmlint refuse group-writable folders.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(WIN32)
    # One folder holds all: the program runs from wherever the zip was unpacked.
    install(TARGETS project1 RUNTIME DESTINATION .)
elseif(UNIX AND NOT APPLE)
    qt_add_executable(${HANOI_COMMAND} project1.cpp)
    target_link_libraries(${HANOI_COMMAND} PRIVATE hanoi)
    # The system's loader finds Qt; Qt's project set-up would give the installed program a
    # RUNPATH of $ORIGIN/../lib, which a distribution's package must not carry.
    set_target_properties(${HANOI_COMMAND} PROPERTIES INSTALL_RPATH "")
    install(TARGETS ${HANOI_COMMAND} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    # The files that name the publisher or the id, filled in from cmake/Publisher.cmake: each
    # resources/linux/NAME.in becomes shipped/NAME in the build folder. A line naming a setting
    # that was not given is left out: the metainfo's developer and home page, the copyright's
    # contact and source, the manual pages' AUTHOR sections.
    set(shipped ${CMAKE_CURRENT_BINARY_DIR}/shipped)
    # Where Debian's Qt keeps the translation the program reads, for the manual pages.
    set(HANOI_QT_TRANSLATION_FILE
        /usr/share/qt${QT_VERSION_MAJOR}/translations/qtbase_ru.qm)
    foreach(name hanoi-tower.desktop hanoi-tower.metainfo.xml hanoi-tower.6 hanoi-tower.ru.6
        copyright changelog changelog.rpm)
        hanoi_configure_publisher_file(resources/linux/${name}.in ${shipped}/${name}
            OPTIONAL_LINES HANOI_VENDOR_XML HANOI_HOMEPAGE_XML HANOI_VENDOR_CONTACT HANOI_HOMEPAGE
                HANOI_MAN_AUTHOR_EN HANOI_MAN_AUTHOR_RU)
    endforeach()
    install(FILES ${shipped}/hanoi-tower.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${HANOI_APP_ID}.desktop)
    install(FILES ${shipped}/hanoi-tower.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${HANOI_APP_ID}.metainfo.xml)
    foreach(size IN LISTS HANOI_ICON_SIZES)
        install(FILES resources/icon/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${HANOI_APP_ID}.png)
    endforeach()

    # Manual pages and the changelog are installed compressed, without gzip's time stamp so
    # that the same sources make the same package.
    find_program(GZIP gzip REQUIRED)
    function(hanoi_install_gzipped source name destination)
        set(copy ${shipped}/${destination}/${name})
        add_custom_command(OUTPUT ${copy}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${shipped}/${source} ${copy}
            COMMAND ${GZIP} -9nf ${copy}
            DEPENDS ${shipped}/${source}
            VERBATIM)
        set_property(DIRECTORY APPEND PROPERTY hanoi_gzipped ${copy}.gz)
        install(FILES ${copy}.gz DESTINATION ${destination})
    endfunction()
    set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${HANOI_COMMAND})
    hanoi_install_gzipped(hanoi-tower.6 ${HANOI_COMMAND}.6 ${CMAKE_INSTALL_MANDIR}/man6)
    hanoi_install_gzipped(hanoi-tower.ru.6 ${HANOI_COMMAND}.6 ${CMAKE_INSTALL_MANDIR}/ru/man6)
    hanoi_install_gzipped(changelog changelog ${docdir})
    get_property(gzipped DIRECTORY PROPERTY hanoi_gzipped)
    add_custom_target(shipped_docs ALL DEPENDS ${gzipped})
    install(FILES ${shipped}/copyright DESTINATION ${docdir})
endif()

set(CPACK_PACKAGE_NAME ${HANOI_COMMAND})
# Set even when empty: CPack would otherwise name the vendor "Humanity". The Windows installer
# writes no Publisher to the list of programs for an empty one, the RPM says "unknown".
set(CPACK_PACKAGE_VENDOR "${HANOI_VENDOR}")
if(NOT HANOI_VENDOR_CONTACT STREQUAL "")
    set(CPACK_PACKAGE_CONTACT "${HANOI_VENDOR_CONTACT}")
endif()
if(NOT HANOI_HOMEPAGE STREQUAL "")
    set(CPACK_PACKAGE_HOMEPAGE_URL "${HANOI_HOMEPAGE}")
endif()
# The list of Windows programs shows these as the support contact and the link to the game's
# page; the installer writes nothing for an empty one.
set(CPACK_NSIS_CONTACT "${HANOI_EMAIL}")
set(CPACK_NSIS_URL_INFO_ABOUT "${HANOI_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tower of Hanoi puzzle for informatics lessons")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
    # The extended description of both packages, English then Russian, wrapped for a
    # terminal; "." parts the paragraphs. CPack indents it for a Debian control file.
    set(description
        "The ancient ring puzzle for informatics lessons in the 5th school year,"
        "on drawing up a plan of actions. The pupil moves 3 to 6 rings from"
        "plate A to plate C, one at a time and never onto a smaller ring. Every"
        "move is written into a numbered plan beside the board, moves can be"
        "taken back one by one, and a finished game is compared with the"
        "shortest solution. The program is in Russian."
        "."
        "Головоломка «Ханойская башня» для уроков информатики в 5 классе,"
        "тема «Составление плана действий». Ученик перекладывает от 3 до 6"
        "колец с пластины А на пластину С по одному, никогда не кладя кольцо"
        "на меньшее. Каждый ход записывается в план решения рядом с доской,"
        "ходы можно отменять по одному, а законченную игру программа"
        "сравнивает с самым коротким решением.")

    set(CPACK_GENERATOR DEB)
    # Debian's control file cannot do without one (cmake/Publisher.cmake).
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HANOI_MAINTAINER}")
    find_program(RPMBUILD rpmbuild)
    if(RPMBUILD)
        list(APPEND CPACK_GENERATOR RPM)
    endif()

    list(TRANSFORM description REPLACE "^\\.$" "")
    list(JOIN description "\n" description)
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
    set(CPACK_RPM_PACKAGE_DESCRIPTION "${description}")

    # A package built on one Debian release depends on the versions of Qt and the C library
    # that release has: one built on Debian 12 installs on 12 and 13, one built on 13 on 13
    # alone. The release it was built on ends its version, and so its file name:
    # hanoi-tower_1.0+deb12_amd64.deb.
    cmake_host_system_information(RESULT os_id QUERY DISTRIB_ID)
    cmake_host_system_information(RESULT os_version QUERY DISTRIB_VERSION_ID)
    set(host_release "")
    if(os_version)
        string(REGEX REPLACE "^debian$" "deb" os_id "${os_id}")
        string(REGEX REPLACE "[^A-Za-z0-9.]" "" host_release "${os_id}${os_version}")
    endif()
    set(HANOI_DEBIAN_BUILT_ON "${host_release}" CACHE STRING
        "The release the Debian package is built for, after a + in its version (deb12)")
    if(HANOI_DEBIAN_BUILT_ON)
        set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}+${HANOI_DEBIAN_BUILT_ON}")
    endif()
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # The section of a program in /usr/bin for teaching; `games` would mean /usr/games.
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # The windows are set in Arial; Liberation Sans 2 takes its place with the same metrics.
    # Debian 12 has it in fonts-liberation2 (its fonts-liberation is version 1), Debian 13 in
    # fonts-liberation, keeping fonts-liberation2 as an empty package that pulls that in. Qt's
    # own texts come in Russian from Qt's translations (windows/russian.h).
    if(TARGET Qt5::Core)
        set(qt_translations qttranslations5-l10n)
    else()
        set(qt_translations qt6-translations-l10n)
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "fonts-liberation (>= 1:2) | fonts-liberation2, ${qt_translations}")

    # RPM: Requires come from the program's libraries (rpmbuild's automatic requirements).
    # The font and Qt's translations have a different package name in each RPM distribution;
    # the README says what to install.
    set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
    set(CPACK_RPM_PACKAGE_LICENSE GPL-3.0-or-later)
    set(CPACK_RPM_PACKAGE_GROUP "Games/Educational")
    set(CPACK_RPM_PACKAGE_AUTOREQ ON)
    # The files where the Debian package has them: not relocatable, no links to the program
    # under /usr/lib/.build-id.
    set(CPACK_PACKAGE_RELOCATABLE OFF)
    set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none")
    # RPM's Packager is optional: only a publisher given is named.
    if(DEFINED CPACK_PACKAGE_CONTACT)
        string(PREPEND CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}\n")
    endif()
    set(CPACK_RPM_CHANGELOG_FILE ${shipped}/changelog.rpm)
    # Folders the system or its icon theme owns; the package owns only its own.
    set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
        /usr/share/applications /usr/share/metainfo /usr/share/icons /usr/share/icons/hicolor
        /usr/share/man /usr/share/man/man6 /usr/share/man/ru /usr/share/man/ru/man6)
    foreach(size IN LISTS HANOI_ICON_SIZES)
        list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
            /usr/share/icons/hicolor/${size}x${size} /usr/share/icons/hicolor/${size}x${size}/apps)
    endforeach()
elseif(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
endif()
include(CPack)
