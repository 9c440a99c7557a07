# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Installs the build into an empty prefix, then runs the installed program
# and looks for its manual page.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()
foreach(file bin/zelvor_1 share/man/man1/zelvor_1.1)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/zelvor_1
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL "Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: \n"
   OR NOT errors STREQUAL "")
  message(FATAL_ERROR "installed program: status ${status}, output [${output}], errors [${errors}]")
endif()
file(REMOVE_RECURSE ${PREFIX})
