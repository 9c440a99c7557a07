# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# GoogleTest for the tests, as the targets GTest::gtest, GTest::gtest_main
# and GTest::gmock. Debian's built libraries are built against libstdc++;
# with another C++ library (libc++) the tests build Debian's own sources of
# them (/usr/src/googletest, from the googletest package) with the project's
# compiler and flags instead.
include_guard(GLOBAL)
set(ZELVOR_1_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for a C++ library other than libstdc++")
if(NOT ZELVOR_1_WITH_LIBSTDCXX AND EXISTS ${ZELVOR_1_GOOGLETEST_SOURCE}/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZELVOR_1_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gtest_main gmock)  # older sources name no GTest:: targets
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
else()
  find_package(GTest QUIET)
endif()
