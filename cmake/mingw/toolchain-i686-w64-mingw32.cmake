# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 32-bit Windows: a 32-bit program runs on 32- and 64-bit Windows alike.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
