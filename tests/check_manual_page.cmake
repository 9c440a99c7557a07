# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# Renders the manual page with every warning on; any word from groff fails.
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
  RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff: status ${status}\n${warnings}")
endif()

# Set for a terminal of 80 columns, as man sets it there, no line is wider.
execute_process(COMMAND ${GROFF} -man -Tascii -rLL=80n -P-cbou ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "groff -Tascii: status ${status}\n${warnings}")
endif()
string(REPLACE "\n" ";" lines "${rendered}")
foreach(line IN LISTS lines)
  string(LENGTH "${line}" width)
  if(width GREATER 80)
    message(FATAL_ERROR "the page is ${width} columns wide at:\n${line}")
  endif()
endforeach()
