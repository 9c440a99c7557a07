# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Cross-compiles for Windows with MinGW-w64, for ZELVOR_1_CPU x86_64 or
# i686, and runs what it builds under Wine: the 64-bit loader for x86_64,
# the 32-bit one (Debian's wine32) for i686.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELVOR_1_CPU)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZELVOR_1_CPU})

set(CMAKE_C_COMPILER ${ZELVOR_1_CPU}-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER ${ZELVOR_1_CPU}-w64-mingw32-g++)
set(CMAKE_RC_COMPILER ${ZELVOR_1_CPU}-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELVOR_1_CPU}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps Wine's loaders off the PATH.
if(ZELVOR_1_CPU STREQUAL "x86_64")
  find_program(ZELVOR_1_WINE NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
else()
  find_program(ZELVOR_1_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endif()
if(ZELVOR_1_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELVOR_1_WINE})
endif()
