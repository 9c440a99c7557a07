# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The table of Debian releases, packaging/debian-releases.txt, read as
# packaging/debian_releases.sh reads it.
#   zelvor_1_debian_releases(RESULT ROLE): the releases with ROLE, in the
#     table's order, each as NAME:NUMBER
#   zelvor_1_newest_debian_release(NAME NUMBER)
#   zelvor_1_debian_package_builds(RESULT): each package built, as
#     ARCHITECTURE:NAME:NUMBER of the release it is built on: the oldest
#     release with the role build that has the architecture
#   zelvor_1_debian_package_build(ARCHITECTURE NAME NUMBER): that release
#     of ARCHITECTURE's package, or empty for none

set(zelvor_1_debian_releases_table ${CMAKE_CURRENT_LIST_DIR}/../packaging/debian-releases.txt)

# The table's lines, each with its fields: name, number, roles,
# architectures. (A script, cmake -P, has no directory to reconfigure.)
macro(zelvor_1_debian_releases_read)
  file(STRINGS ${zelvor_1_debian_releases_table} table_lines REGEX "^[^#]")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zelvor_1_debian_releases_table})
  endif()
endmacro()

function(zelvor_1_debian_releases result role)
  zelvor_1_debian_releases_read()
  set(releases "")
  foreach(line IN LISTS table_lines)
    string(REGEX REPLACE " +" ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 number)
    list(GET fields 2 roles)
    string(REPLACE "," ";" roles "${roles}")
    if(role IN_LIST roles)
      list(APPEND releases ${name}:${number})
    endif()
  endforeach()
  set(${result} ${releases} PARENT_SCOPE)
endfunction()

function(zelvor_1_newest_debian_release name number)
  zelvor_1_debian_releases(newest newest)
  string(REGEX REPLACE ":.*" "" found_name "${newest}")
  string(REGEX REPLACE ".*:" "" found_number "${newest}")
  set(${name} ${found_name} PARENT_SCOPE)
  set(${number} ${found_number} PARENT_SCOPE)
endfunction()

function(zelvor_1_debian_package_builds result)
  zelvor_1_debian_releases_read()
  set(builds "")
  set(built "")
  foreach(line IN LISTS table_lines)
    string(REGEX REPLACE " +" ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 number)
    list(GET fields 2 roles)
    list(GET fields 3 architectures)
    string(REPLACE "," ";" roles "${roles}")
    string(REPLACE "," ";" architectures "${architectures}")
    list(FIND roles build at)  # not IN_LIST, which a script's old policies lack
    if(at LESS 0)
      continue()
    endif()
    foreach(architecture IN LISTS architectures)
      list(FIND built ${architecture} at)
      if(at LESS 0)
        list(APPEND built ${architecture})
        list(APPEND builds ${architecture}:${name}:${number})
      endif()
    endforeach()
  endforeach()
  set(${result} ${builds} PARENT_SCOPE)
endfunction()

function(zelvor_1_debian_package_build architecture name number)
  zelvor_1_debian_package_builds(builds)
  list(FILTER builds INCLUDE REGEX "^${architecture}:")
  set(found_name "")
  set(found_number "")
  if(architecture AND builds)
    string(REPLACE ":" ";" builds "${builds}")
    list(GET builds 1 found_name)
    list(GET builds 2 found_number)
  endif()
  set(${name} "${found_name}" PARENT_SCOPE)
  set(${number} "${found_number}" PARENT_SCOPE)
endfunction()
