# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Cross-compiles for one Linux target of cmake/targets.txt, named by
# ZELVOR_1_CPU (armv7, ppc64le, ...), with Debian's cross compiler for its
# triple, and runs what it builds with the target's runner (qemu-user).
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
# The compiler checks run this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELVOR_1_CPU)
zelvor_1_target(linux ${ZELVOR_1_CPU} triple triple)
zelvor_1_target_runner(linux ${ZELVOR_1_CPU} runner)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ZELVOR_1_CPU})
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(runner)
  find_program(ZELVOR_1_RUNNER_PATH ${runner} NO_CMAKE_FIND_ROOT_PATH)
  if(ZELVOR_1_RUNNER_PATH)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVOR_1_RUNNER_PATH})
  endif()
endif()
