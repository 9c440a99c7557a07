# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Cross-compiles for one Windows target of cmake/targets.txt, named by
# ZELVOR_1_CPU, with MinGW-w64, and runs what it builds under the target's
# Wine loader: the 64-bit one, or the 32-bit one of Debian's wine32.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
# The compiler checks run this file again in a project of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELVOR_1_CPU)
zelvor_1_target(windows ${ZELVOR_1_CPU} triple triple runner runner)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZELVOR_1_CPU})

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps Wine's loaders off the PATH, where its wine is a script that
# picks one by itself.
find_program(ZELVOR_1_WINE NAMES ${runner} PATHS /usr/lib/wine NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(ZELVOR_1_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVOR_1_WINE})
endif()
