# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# zelvor_1_debian_releases(RESULT ROLE): the code names of the Debian
# releases that packaging/debian-releases.txt gives ROLE, in its order, each
# as NAME:NUMBER.
function(zelvor_1_debian_releases result role)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian-releases.txt lines REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/packaging/debian-releases.txt)
  set(releases "")
  foreach(line IN LISTS lines)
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

# zelvor_1_newest_debian_release(NAME NUMBER): the code name and number of
# the release that packaging/debian-releases.txt calls the newest.
function(zelvor_1_newest_debian_release name number)
  zelvor_1_debian_releases(newest newest)
  string(REGEX REPLACE ":.*" "" found_name "${newest}")
  string(REGEX REPLACE ".*:" "" found_number "${newest}")
  set(${name} ${found_name} PARENT_SCOPE)
  set(${number} ${found_number} PARENT_SCOPE)
endfunction()
