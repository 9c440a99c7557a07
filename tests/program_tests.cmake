# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The tests that run a built program and compare its bytes: main_test, under
# every condition of its streams, and scarce_memory_test, with little or no
# memory left. They run ${program} under ${ZELVOR_1_EMULATOR} unless a test's
# environment names another program (ZELVOR_1_PROGRAM, ZELVOR_1_EMULATOR),
# as the artifact checks do for the program of each artifact. Needs STRACE
# and GoogleTest found.
include(${CMAKE_CURRENT_LIST_DIR}/test_settings.cmake)
add_library(program_under_test STATIC
  ${CMAKE_CURRENT_LIST_DIR}/child_process.cpp ${CMAKE_CURRENT_LIST_DIR}/program_under_test.cpp)
target_link_libraries(program_under_test PUBLIC zelvor_1_test_settings)
target_compile_definitions(program_under_test PRIVATE
  ZELVOR_1_PATH="${program}" ZELVOR_1_EMULATOR="${ZELVOR_1_EMULATOR}" STRACE_PATH="${STRACE}")

foreach(test main_test scarce_memory_test)
  add_executable(${test} ${CMAKE_CURRENT_LIST_DIR}/${test}.cpp)
  target_link_libraries(${test} PRIVATE program_under_test GTest::gmock GTest::gtest_main)
endforeach()
