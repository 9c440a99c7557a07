# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The README and the manual page show what the program writes: its line on
# a complete run, and onto a full device its diagnostic. Both are compared,
# byte for byte, with what the built program really writes. They and the
# package's description (CONTROL, where the tree has it) say in one sentence
# how it treats arguments and input, which a run with arguments and input
# shows true.
execute_process(COMMAND ${EMULATOR} ${PROGRAM}
  INPUT_FILE /dev/null OUTPUT_VARIABLE line ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "a complete run ended with ${status} and wrote [${errors}]")
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM}
  INPUT_FILE /dev/null OUTPUT_FILE /dev/full ERROR_VARIABLE diagnostic RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "onto a full device the program ended with ${status}, not 1")
endif()

# The text a document shows between the first START after its first
# INTRODUCTION and the next END, as RESULT.
function(shown document introduction start end result)
  file(READ ${document} text)
  foreach(marker introduction start)
    string(FIND "${text}" "${${marker}}" found)
    if(found LESS 0)
      message(FATAL_ERROR "${document} has no [${${marker}}]")
    endif()
    string(LENGTH "${${marker}}" length)
    math(EXPR found "${found} + ${length}")
    string(SUBSTRING "${text}" ${found} -1 text)
  endforeach()
  string(FIND "${text}" "${end}" found)
  string(SUBSTRING "${text}" 0 ${found} text)
  # The page's examples are roff: "\&" holds an empty line, "\~" is a space
  # that shows, "\-" a hyphen and "\e" a backslash.
  string(REPLACE "\\&" "" text "${text}")
  string(REPLACE "\\~" " " text "${text}")
  string(REPLACE "\\-" "-" text "${text}")
  string(REPLACE "\\e" "\\" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

shown(${README} "## What it does" "```\n" "```" readme_line)
shown(${README} "## How it fails" "$ zelvor_1 >/dev/full\n" "```" readme_diagnostic)
shown(${PAGE} ".SH DESCRIPTION" ".EX\n" ".EE" page_line)
shown(${PAGE} ".SH DIAGNOSTICS" "$ zelvor_1 >/dev/full\n" ".EE" page_diagnostic)
# The page folds the diagnostic to fit a terminal of 80 columns: a line that
# starts with two spaces goes on the line before it.
string(REPLACE "\n  " " " page_diagnostic "${page_diagnostic}")

foreach(document readme page)
  foreach(example line diagnostic)
    if(NOT "${${document}_${example}}" STREQUAL "${${example}}")
      message(FATAL_ERROR "the ${document} shows the ${example} as\n[${${document}_${example}}]\n"
                          "but the program writes\n[${${example}}]")
    endif()
  endforeach()
endforeach()

# One sentence on arguments and input, in each document, however its lines
# are folded.
set(arguments "Arguments are accepted and ignored, and standard input is never read.")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --help --version -x ""
  INPUT_FILE ${README} OUTPUT_VARIABLE with_arguments ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "" OR NOT with_arguments STREQUAL line)
  message(FATAL_ERROR "with arguments and input, the program ended with ${status}, wrote "
                      "[${with_arguments}] and [${errors}], not what it writes without them")
endif()
set(documents ${README} ${PAGE})
if(CONTROL AND EXISTS ${CONTROL})
  list(APPEND documents ${CONTROL})
endif()
foreach(document IN LISTS documents)
  file(READ ${document} text)
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  string(FIND "${text}" "${arguments}" found)
  if(found LESS 0)
    message(FATAL_ERROR "${document} does not say \"${arguments}\"")
  endif()
endforeach()
