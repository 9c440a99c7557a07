# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The program needs nothing but a C++ compiler; its tests and checks need
# more. A check whose tool is missing is left out with one line that names
# the package to install (from gate/packages.txt), unless every check must
# run: in CI (CI=true) and from gate/run
# (ZELVOR_1_REQUIRE_TOOLS=ON), a missing tool stops the configure.
if("$ENV{CI}" OR "$ENV{ZELVOR_1_REQUIRE_TOOLS}")
  set(ZELVOR_1_REQUIRE_TOOLS ON)
else()
  set(ZELVOR_1_REQUIRE_TOOLS OFF)
endif()

# The Debian packages that bring TOOL, from gate/packages.txt, into RESULT:
# those of the lines that name TOOL itself, or else those of a line whose
# tool has a placeholder (TRIPLE, CPU) that a word of TOOL's stands for, the
# same word then standing for it in the package.
function(zelvor_1_packages_of tool result)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../gate/packages.txt lines REGEX "^[^#]")
  set(named "")
  set(matched "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +" ";" fields "${line}")
    list(GET fields 0 pattern)
    list(GET fields 1 package)
    string(REGEX REPLACE "/BACKPORTS$" "" package "${package}")
    if(pattern STREQUAL tool)
      list(APPEND named ${package})
    endif()
    foreach(placeholder TRIPLE CPU)
      if(pattern MATCHES "^(.*)${placeholder}(.*)$")
        set(tail "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "([.+])" "\\\\\\1" head "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "([.+])" "\\\\\\1" tail "${tail}")
        if(tool MATCHES "^${head}([a-z0-9_-]+)${tail}$")
          string(REPLACE ${placeholder} "${CMAKE_MATCH_1}" package "${package}")
          list(APPEND matched ${package})
        endif()
      endif()
    endforeach()
  endforeach()
  if(NOT named)
    set(named ${matched})
  endif()
  if(NOT named)
    message(FATAL_ERROR "gate/packages.txt names no package for ${tool}")
  endif()
  list(REMOVE_DUPLICATES named)
  list(JOIN named " " packages)
  set(${result} "${packages}" PARENT_SCOPE)
endfunction()

# Says that TOOL is missing and so WHAT is left out, naming the packages
# that bring it, or stops where every check must run.
function(zelvor_1_tool_missing tool what)
  zelvor_1_packages_of(${tool} packages)
  if(ZELVOR_1_REQUIRE_TOOLS)
    message(FATAL_ERROR "${tool} not found, and ${what} must run: install ${packages}")
  endif()
  message(STATUS "${tool} not found: ${what} left out (Debian: apt-get install ${packages})")
endfunction()

# Finds each TOOL on the PATH, into found_TOOL, and sets RESULT to whether
# all were found; each missing one is named as above, so that WHAT is left
# out.
function(zelvor_1_find_tools result what)
  set(all_found TRUE)
  foreach(program IN LISTS ARGN)
    find_program(found_${program} ${program})
    if(NOT found_${program})
      zelvor_1_tool_missing(${program} "${what}")
      set(all_found FALSE)
    endif()
  endforeach()
  set(${result} ${all_found} PARENT_SCOPE)
endfunction()
