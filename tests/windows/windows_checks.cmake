# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The Windows program's checks under Wine, for this tree's program or for the
# program of the release zip: a prefix made once, quietly, as a fixture, then
# a complete run, a full device, standard output closed and a pipe with no
# reader, each comparing the exact bytes of both streams; last the prefix is
# removed, with the folder of Wine's server in /tmp.
set(zelvor_1_windows_checks_dir ${CMAKE_CURRENT_LIST_DIR})

# PREFIX names the tests; WINE runs PROGRAM; their scratch goes under SCRATCH.
function(zelvor_1_windows_checks prefix wine program scratch)
  # Wine 10 also wants a private runtime folder of the user's, and says so
  # on standard error when there is none.
  file(MAKE_DIRECTORY ${scratch}/wine-runtime)
  file(CHMOD ${scratch}/wine-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(environment
    WINEPREFIX=${scratch}/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    XDG_RUNTIME_DIR=${scratch}/wine-runtime)

  # Wine's first start makes its prefix and talks about it; that happens
  # here, once, with its words kept out of the checks.
  add_test(NAME ${prefix}wine_prefix
    COMMAND ${CMAKE_COMMAND} -DEMULATOR=${wine}
            -P ${zelvor_1_windows_checks_dir}/make_wine_prefix.cmake)
  set_tests_properties(${prefix}wine_prefix PROPERTIES
    FIXTURES_SETUP ${prefix}wine ENVIRONMENT "${environment}")
  add_test(NAME ${prefix}wine_prefix_removed
    COMMAND ${zelvor_1_windows_checks_dir}/remove_wine_prefix.sh ${wine})
  set_tests_properties(${prefix}wine_prefix_removed PROPERTIES
    FIXTURES_CLEANUP ${prefix}wine ENVIRONMENT "${environment}")

  foreach(check complete_run full_device output_closed pipe_with_no_reader)
    add_test(NAME ${prefix}windows_${check}
      COMMAND ${CMAKE_COMMAND} -DEMULATOR=${wine} -DPROGRAM=${program} -DCHECK=${check}
              -DSCRATCH=${scratch}/${check} -P ${zelvor_1_windows_checks_dir}/check_windows_run.cmake)
    set_tests_properties(${prefix}windows_${check} PROPERTIES
      FIXTURES_REQUIRED ${prefix}wine ENVIRONMENT "${environment}" LABELS windows)
  endforeach()
endfunction()
