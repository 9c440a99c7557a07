# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# zelvor_1_test_limits(SECONDS): what every test of the calling directory
# gets unless it sets its own, applied once the directory's tests are all
# defined (deferred, so that an early return() still reaches it):
# - a time limit of SECONDS, where it sets no TIMEOUT: a test that hangs
#   (a program that never exits, a build that never settles) fails at its
#   limit rather than holding a build for CTest's default of ten million
#   seconds;
# - no preloaded library of the caller's (LD_PRELOAD, LD_AUDIT): a build
#   environment may set one for its own ends, such as a faked clock, which
#   would then run inside the program under test and the builds a test
#   makes, and change what they do.
# Tests found at test time (gtest_discover_tests) take the same from their
# PROPERTIES; their runs of the program drop the preloads themselves.
function(zelvor_1_test_limits seconds)
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL zelvor_1_apply_test_limits ${seconds})")
endfunction()

function(zelvor_1_apply_test_limits seconds)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
    endif()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      LD_PRELOAD=unset: LD_AUDIT=unset:)
  endforeach()
endfunction()
