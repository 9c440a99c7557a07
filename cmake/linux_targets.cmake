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
