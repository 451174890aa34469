# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows. The program ships for 32-bit Windows; this twin of it
# exists only to be played under a 64-bit Wine on machines that run no 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
