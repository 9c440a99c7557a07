# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The one reader of cmake/targets.txt in CMake; fields are taken by the
# names of its header line, whatever the columns' order.
#   zelvor_1_targets(SYSTEM RESULT)   the cpus of SYSTEM's targets (linux or
#                                     windows), in the file's order
#   zelvor_1_target(SYSTEM CPU FIELD RESULT ...)
#                                     each FIELD of one target into the
#                                     RESULT after it; a "-" comes back empty
#   zelvor_1_target_runner(SYSTEM CPU RESULT)
#                                     what runs that target's programs here:
#                                     its runner, or empty for a host that
#                                     runs them itself
set(zelvor_1_targets_table ${CMAKE_CURRENT_LIST_DIR}/targets.txt)

# The table's rows of SYSTEM, each a list of its fields, into the variables
# rows_N (N from 0), their cpus in that order into cpus, and the header's
# names into columns.
macro(zelvor_1_targets_read system)
  file(STRINGS ${zelvor_1_targets_table} zelvor_1_lines)
  set(cpus "")
  foreach(zelvor_1_line IN LISTS zelvor_1_lines)
    string(REGEX REPLACE "^# system +" "system " zelvor_1_header "${zelvor_1_line}")
    string(REGEX REPLACE " +" ";" zelvor_1_fields "${zelvor_1_header}")
    if(zelvor_1_line MATCHES "^# system ")
      set(columns ${zelvor_1_fields})
      list(FIND columns cpu zelvor_1_cpu_at)
    elseif(NOT zelvor_1_line MATCHES "^#" AND zelvor_1_line MATCHES "^${system} ")
      list(LENGTH cpus zelvor_1_row)
      set(rows_${zelvor_1_row} ${zelvor_1_fields})
      list(GET zelvor_1_fields ${zelvor_1_cpu_at} zelvor_1_cpu)
      list(APPEND cpus ${zelvor_1_cpu})
    endif()
  endforeach()
endmacro()

function(zelvor_1_targets system result)
  zelvor_1_targets_read(${system})
  set(${result} ${cpus} PARENT_SCOPE)
endfunction()

function(zelvor_1_target system cpu)
  zelvor_1_targets_read(${system})
  list(FIND cpus "${cpu}" row)
  if(row LESS 0)
    message(FATAL_ERROR "no ${system} target ${cpu} in cmake/targets.txt")
  endif()
  set(found ${rows_${row}})
  set(wanted ${ARGN})
  list(LENGTH wanted count)
  math(EXPR pairs "${count} % 2")
  if(count EQUAL 0 OR NOT pairs EQUAL 0)
    message(FATAL_ERROR "zelvor_1_target: give FIELD RESULT pairs")
  endif()
  math(EXPR last "${count} - 1")
  foreach(at RANGE 0 ${last} 2)
    math(EXPR result_at "${at} + 1")
    list(GET wanted ${at} field)
    list(GET wanted ${result_at} result)
    list(FIND columns ${field} field_at)
    if(field_at LESS 0)
      message(FATAL_ERROR "no field ${field} in cmake/targets.txt")
    endif()
    list(GET found ${field_at} value)
    if(value STREQUAL "-")
      set(value "")
    endif()
    set(${result} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

function(zelvor_1_target_runner system cpu result)
  zelvor_1_target(${system} ${cpu} runner runner native-on native_on)
  string(REPLACE "," ";" native_on "${native_on}")
  set(host ${CMAKE_HOST_SYSTEM_PROCESSOR})
  if((system STREQUAL "linux" AND cpu STREQUAL host) OR host IN_LIST native_on)
    set(runner "")
  endif()
  set(${result} "${runner}" PARENT_SCOPE)
endfunction()
