# The README and the manual page show what the program writes to standard
# error onto a full device. That text is compared, byte for byte, with what
# the built program really writes there.
execute_process(COMMAND ${EMULATOR} ${PROGRAM}
  INPUT_FILE /dev/null OUTPUT_FILE /dev/full ERROR_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "onto a full device the program ended with ${status}, not 1")
endif()

# The text shown after the command line "$ zelvor_1 >/dev/full", up to the
# end of the example.
function(shown_after document example_end result)
  file(READ ${document} text)
  string(FIND "${text}" "$ zelvor_1 >/dev/full\n" start)
  if(start LESS 0)
    message(FATAL_ERROR "${document} shows no run onto a full device")
  endif()
  math(EXPR start "${start} + 22")
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "${example_end}" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

shown_after(${README} "```" readme)
# The page's example is roff: "\&" holds an empty line, "\-" is a hyphen
# and "\e" a backslash.
shown_after(${PAGE} ".EE" page)
string(REPLACE "\\&" "" page "${page}")
string(REPLACE "\\-" "-" page "${page}")
string(REPLACE "\\e" "\\" page "${page}")

foreach(document readme page)
  if(NOT ${document} STREQUAL written)
    message(FATAL_ERROR "the ${document} shows\n[${${document}}]\nbut the program writes\n[${written}]")
  endif()
endforeach()
