# The program needs nothing but a C++ compiler; its tests and checks need
# more. A check whose tool is missing is left out with one line that names
# the package to install, unless every check must run: in CI (CI=true) and
# from tests/run_all.sh (ZELVOR_1_REQUIRE_TOOLS=ON), a missing tool stops
# the configure.
if("$ENV{CI}" OR "$ENV{ZELVOR_1_REQUIRE_TOOLS}")
  set(ZELVOR_1_REQUIRE_TOOLS ON)
else()
  set(ZELVOR_1_REQUIRE_TOOLS OFF)
endif()

# Says that TOOL (from the Debian PACKAGES) is missing and so WHAT is left
# out, or stops where every check must run.
function(zelvor_1_tool_missing tool packages what)
  if(ZELVOR_1_REQUIRE_TOOLS)
    message(FATAL_ERROR "${tool} not found, and ${what} must run: install ${packages}")
  endif()
  message(STATUS "${tool} not found: ${what} left out (Debian: apt-get install ${packages})")
endfunction()

# Finds each TOOL:PACKAGE on the PATH, into found_TOOL, and sets RESULT to
# whether all were found; each missing one is named as above, so that WHAT
# is left out.
function(zelvor_1_find_tools result what)
  set(all_found TRUE)
  foreach(tool IN LISTS ARGN)
    string(REPLACE ":" ";" tool_and_package ${tool})
    list(GET tool_and_package 0 program)
    list(GET tool_and_package 1 package)
    find_program(found_${program} ${program})
    if(NOT found_${program})
      zelvor_1_tool_missing(${program} ${package} "${what}")
      set(all_found FALSE)
    endif()
  endforeach()
  set(${result} ${all_found} PARENT_SCOPE)
endfunction()
