# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# zelvor_1_linux_target(CPU TRIPLE RUNNER PACKAGE): the line of
# cmake/linux-targets.txt for CPU, each field into the variable named; a
# RUNNER of "-" (natively) comes back empty.
function(zelvor_1_linux_target cpu triple runner package)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/linux-targets.txt lines REGEX "^${cpu} ")
  if(NOT lines)
    message(FATAL_ERROR "no Linux target ${cpu} in cmake/linux-targets.txt")
  endif()
  string(REGEX REPLACE " +" ";" fields "${lines}")
  list(GET fields 1 found_triple)
  list(GET fields 2 found_runner)
  list(GET fields 3 found_package)
  if(found_runner STREQUAL "-")
    set(found_runner "")
  endif()
  set(${triple} ${found_triple} PARENT_SCOPE)
  set(${runner} "${found_runner}" PARENT_SCOPE)
  set(${package} ${found_package} PARENT_SCOPE)
endfunction()

# The CPUs of every Linux target, in the file's order, into RESULT.
function(zelvor_1_linux_cpus result)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/linux-targets.txt lines REGEX "^[^#]")
  set(cpus "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " .*" "" cpu "${line}")
    list(APPEND cpus ${cpu})
  endforeach()
  set(${result} ${cpus} PARENT_SCOPE)
endfunction()
