# SPDX-License-Identifier: GPL-3.0-or-later
# What Debian's build flags give a packaged program, whoever builds it: a position-independent
# executable, relocations made read-only after loading with every symbol bound at start
# (full RELRO), stack canaries, and checked string and memory functions when optimising.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong)
    # glibc warns on every file when checked functions are asked for without optimisation.
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
