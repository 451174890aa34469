# SPDX-License-Identifier: GPL-3.0-or-later
# Finds the Qt the game is built against, Qt 6 (6.4 or newer) or Qt 5.15, and leaves the rest of
# the build reading as for Qt 6: the versionless targets (Qt::Widgets and so on) and Qt 6's
# commands that Qt 5 lacks (qt_standard_project_setup, qt_add_executable). Where the two Qts
# have a command of the same name with other arguments, the build calls one of its own:
# hanoi_add_resources, Qt 6's form of qt_add_resources. Afterwards QT_VERSION_MAJOR is 5 or 6,
# for find_package(Qt${QT_VERSION_MAJOR} ...) of further components.
#   -DHANOI_QT_MAJOR=5|6              that Qt, and no other
#   -DQT_DEFAULT_MAJOR_VERSION=5|6    Qt's own choice, when HANOI_QT_MAJOR is not given
#   neither                           Qt 6 where it is found, else Qt 5

set(HANOI_QT_MAJOR "" CACHE STRING
    "Qt to build against: 6 (6.4 or newer) or 5 (5.15); empty for Qt 6 where found, else Qt 5")
set_property(CACHE HANOI_QT_MAJOR PROPERTY STRINGS "" 6 5)

set(QT_VERSION_MAJOR ${HANOI_QT_MAJOR})
if(NOT QT_VERSION_MAJOR)
    set(QT_VERSION_MAJOR ${QT_DEFAULT_MAJOR_VERSION})
endif()
if(NOT QT_VERSION_MAJOR)
    find_package(Qt6 6.4 QUIET COMPONENTS Widgets)
    if(Qt6_FOUND)
        set(QT_VERSION_MAJOR 6)
    else()
        set(QT_VERSION_MAJOR 5)
    endif()
endif()
if(NOT QT_VERSION_MAJOR MATCHES "^[56]$")
    message(FATAL_ERROR "HANOI_QT_MAJOR is 5 or 6, not \"${QT_VERSION_MAJOR}\"")
endif()
# Qt's own versionless commands follow this variable; they must follow the Qt chosen here.
set(QT_DEFAULT_MAJOR_VERSION ${QT_VERSION_MAJOR})

# What the windows need of the system beside the Qt chosen; the windows link this.
add_library(hanoi_qt_extras INTERFACE)
if(QT_VERSION_MAJOR EQUAL 6)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
    function(hanoi_add_resources)
        qt_add_resources(${ARGV})
    endfunction()
else()
    find_package(Qt5 5.15 REQUIRED COMPONENTS Widgets)
    # Qt 5 on X11 needs the X server's resources read before it starts (windows/qtcompat.cpp).
    if(UNIX AND NOT APPLE)
        find_package(X11 REQUIRED)
        if(NOT X11_xcb_FOUND)
            message(FATAL_ERROR "Qt 5 on X11 needs the xcb library's headers (libxcb1-dev)")
        endif()
        target_link_libraries(hanoi_qt_extras INTERFACE X11::xcb)
        target_compile_definitions(hanoi_qt_extras INTERFACE HANOI_QT5_X11)
    endif()

    macro(qt_standard_project_setup)
        include(GNUInstallDirs)
        set(CMAKE_AUTOMOC ON)
        set(CMAKE_AUTOUIC ON)
    endmacro()

    function(qt_add_executable)
        add_executable(${ARGV})
    endfunction()

    # Qt 6's qt_add_resources(TARGET NAME [PREFIX p] [BASE b] FILES ...) for Qt 5, whose own
    # command of that name takes other arguments: the files, named by their paths below BASE,
    # under PREFIX, compiled into objects that every program linking TARGET links, as Qt 6
    # does, so that a static library's resources are not dropped by the linker for want of a
    # reference.
    function(hanoi_add_resources target name)
        cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX;BASE" "FILES")
        get_filename_component(base "${arg_BASE}" ABSOLUTE)
        set(qrc "<RCC><qresource prefix=\"${arg_PREFIX}\">\n")
        foreach(file IN LISTS arg_FILES)
            get_filename_component(path ${file} ABSOLUTE)
            file(RELATIVE_PATH alias ${base} ${path})
            string(APPEND qrc "<file alias=\"${alias}\">${path}</file>\n")
        endforeach()
        string(APPEND qrc "</qresource></RCC>\n")
        # Rewritten only when it changes, so that a new configure compiles nothing again.
        set(qrc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.qrc)
        file(WRITE ${qrc_file}.new "${qrc}")
        file(COPY_FILE ${qrc_file}.new ${qrc_file} ONLY_IF_DIFFERENT)
        qt5_add_resources(sources ${qrc_file} OPTIONS --name ${target}_${name})
        add_library(${target}_${name}_rcc OBJECT ${sources})
        set_target_properties(${target}_${name}_rcc PROPERTIES AUTOMOC OFF AUTOUIC OFF)
        target_link_libraries(${target}_${name}_rcc PRIVATE Qt5::Core)
        target_link_libraries(${target} INTERFACE "$<TARGET_OBJECTS:${target}_${name}_rcc>")
        add_dependencies(${target} ${target}_${name}_rcc)
    endfunction()
endif()
message(STATUS "Building against Qt ${Qt${QT_VERSION_MAJOR}_VERSION} (${Qt${QT_VERSION_MAJOR}_DIR})")
