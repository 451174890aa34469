# SPDX-License-Identifier: GPL-3.0-or-later
# What both Windows toolchains share, for the CMAKE_SYSTEM_PROCESSOR they set: Debian's
# MinGW-w64 with the posix thread model (std::thread and std::mutex need it; the win32 model
# lacks them), for Windows 7 SP1 on.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 6.1)
set(triple ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
# Libraries and headers only from the target's root, and from the roots the caller names (the
# Qt for Windows, with -DCMAKE_FIND_ROOT_PATH=...), never Linux ones; programs from the build
# machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
