# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The documents' tables that copy data say what their sources say: each
# target of cmake/targets.txt is a row of doc/platforms.md's table and has
# its tarball or zip (and its package, where it has one) in the README's
# install table, and each workflow of CMakePresets.json is a row
# of doc/testing.md's presets table; and those tables have no other rows.
# The README names the packages of the project's release, the project's
# version with a Debian revision and the release's suffix (SUFFIX, the
# file): which revision that is, the release itself holds it to (it refuses
# a README that does not name what it makes), so that an entry that a
# binNMU, an NMU or a new revision adds atop debian/changelog fails nothing
# here.

# The rows of DOCUMENT's table whose first cell matches PATTERN, as RESULT.
function(rows document pattern result)
  file(STRINGS ${document} lines REGEX "^\\| ${pattern}")
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

# What the first cells of DOCUMENT's rows matching PATTERN name, between
# backquotes, as RESULT.
function(first_cells document pattern result)
  rows(${document} "${pattern}" lines)
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\\| `([^`]*)`.*" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

# Fails unless EXPECTED and FOUND (lists of rows) are the same, saying how.
function(expect_rows what expected found)
  set(missing ${expected})
  set(extra ${found})
  if(expected)
    list(REMOVE_ITEM extra ${expected})
  endif()
  if(found)
    list(REMOVE_ITEM missing ${found})
  endif()
  if(missing OR extra)
    list(JOIN missing "\n  " missing)
    list(JOIN extra "\n  " extra)
    message(FATAL_ERROR "${what} does not match its source:\n"
                        "missing rows (or rows that differ):\n  ${missing}\nrows it should not have:\n  ${extra}")
  endif()
endfunction()

file(STRINGS ${SUFFIX} suffix REGEX "^[^#]")
# The Debian revision of the README's packages, from its first package row.
string(REPLACE "." "\\." escaped_version "${VERSION}")
file(STRINGS ${README} revision REGEX "^\\| `zelvor-1_${escaped_version}-[^`_]*_[a-z0-9]+\\.deb` \\|" LIMIT_COUNT 1)
string(REGEX REPLACE "^\\| `zelvor-1_${escaped_version}-([^`_]*)_.*" "\\1" revision "${revision}")
string(FIND "${revision}" "${suffix}" at REVERSE)
if(revision AND at GREATER 0)
  string(SUBSTRING "${revision}" 0 ${at} revision)
else()
  set(revision "REVISION")  # none: every row is said to be missing
endif()
set(package_version ${VERSION}-${revision}${suffix})
# Each package's version has the number of the release it is built on.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/debian_releases.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/targets.cmake)
set(target_rows "")
set(tarball_rows "")
set(zip_rows "")
set(package_rows "")
foreach(system linux windows)
  zelvor_1_targets(${system} cpus)
  foreach(cpu IN LISTS cpus)
    zelvor_1_target(${system} ${cpu} triple triple runner runner native-on native_on package package)
    if(system STREQUAL "linux")
      list(APPEND tarball_rows "zelvor_1-${VERSION}-${cpu}-linux.tar.gz")
      list(PREPEND native_on ${cpu})
    else()
      list(APPEND zip_rows "zelvor_1-${VERSION}-${cpu}-windows.zip")
    endif()
    string(REPLACE "," ", " native_on "${native_on}")
    string(REPLACE ";" ", " native_on "${native_on}")
    if(NOT native_on)
      set(native_on "none")
    endif()
    set(shipped "${package}")
    zelvor_1_debian_package_build("${package}" release number)
    if(package AND release)
      list(APPEND package_rows "zelvor-1_${package_version}+deb${number}_${package}.deb")
    elseif(package)
      message(FATAL_ERROR "no release of packaging/debian-releases.txt has ${package}, the package of ${cpu}")
    else()
      set(shipped "none")
    endif()
    list(APPEND target_rows "| ${system} | `${cpu}` | `${triple}` | `${runner}` | ${native_on} | ${shipped} |")
  endforeach()
endforeach()
rows(${PLATFORMS} "(linux|windows) \\| `" found)
expect_rows("doc/platforms.md's table of targets" "${target_rows}" "${found}")

# Its prose names the Linux targets that have no package, and no other.
file(READ ${PLATFORMS} platforms)
string(REGEX REPLACE "[ \n]+" " " platforms "${platforms}")
string(REGEX MATCH "There is no package for ([^:]*):" named "${platforms}")
set(named " ${CMAKE_MATCH_1} ")
string(REGEX REPLACE "[,()]" " " named "${named}")
set(expected "")
set(found "")
zelvor_1_targets(linux cpus)
foreach(cpu IN LISTS cpus)
  zelvor_1_target(linux ${cpu} package package)
  if(NOT package)
    list(APPEND expected ${cpu})
  endif()
  string(FIND "${named}" " ${cpu} " at)
  if(at GREATER_EQUAL 0)
    list(APPEND found ${cpu})
  endif()
endforeach()
expect_rows("doc/platforms.md's targets with no package (\"There is no package for ...:\")"
  "${expected}" "${found}")

# The README's install table: the artifacts named in its first cells.
foreach(kind tarball zip package)
  if(kind STREQUAL "tarball")
    set(pattern "`zelvor_1-[^`]*-linux\\.tar\\.gz` \\|")
  elseif(kind STREQUAL "zip")
    set(pattern "`zelvor_1-[^`]*-windows\\.zip` \\|")
  else()
    set(pattern "`zelvor-1_[^`]*\\.deb` \\|")
  endif()
  first_cells(${README} "${pattern}" found)
  expect_rows("the README's install table (${kind}s)" "${${kind}_rows}" "${found}")
endforeach()

# doc/testing.md's presets: a row for each workflow, in the first cell.
file(READ ${PRESETS} presets)
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
set(workflows "")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  list(APPEND workflows ${name})
endforeach()
first_cells(${TESTING} "`[a-z0-9-]+` \\| (yes|no) \\|" found)
expect_rows("doc/testing.md's table of presets" "${workflows}" "${found}")

# The presets that users type for the Windows targets are the table's: each
# configure preset with a Windows toolchain is the preset of the row of its
# ZELVOR_1_CPU, and each row has its preset.
set(expected "")
zelvor_1_targets(windows cpus)
foreach(cpu IN LISTS cpus)
  zelvor_1_target(windows ${cpu} preset preset)
  list(APPEND expected "${preset}: ${cpu}")
endforeach()
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(found "")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${index} name)
  string(JSON inherits ERROR_VARIABLE none GET "${presets}" configurePresets ${index} inherits)
  string(JSON cpu ERROR_VARIABLE none GET "${presets}" configurePresets ${index} cacheVariables ZELVOR_1_CPU)
  if(inherits STREQUAL "windows-base")
    list(APPEND found "${name}: ${cpu}")
  endif()
endforeach()
expect_rows("CMakePresets.json's Windows presets" "${expected}" "${found}")

# The documents that state no figure of their own, which a change would make
# false (a count of tests, a time, a size): they link to
# doc/measurements.md, where each stands beside the command and commit that
# measured it.
string(REPLACE "|" ";" FIGURELESS "${FIGURELESS}")  # the documents, |-separated
foreach(document IN LISTS FIGURELESS)
  file(STRINGS ${document} figures
    REGEX "(^|[^0-9.])[0-9][0-9,.]* (tests?|of [0-9]+|s|seconds|minutes|hours|[KMG]i?B)([^a-z]|$)")
  if(figures)
    list(JOIN figures "\n  " figures)
    message(FATAL_ERROR "${document} states figures of its own, which belong in doc/measurements.md:\n  ${figures}")
  endif()
endforeach()

# The README's apt step names each release the repository serves, by its
# code name, and its backports among those that supersede ours; its
# example's suite is one of them (RELEASES: NAME:NUMBER, |-separated, as
# packaging/debian-releases.txt offers them).
string(REPLACE "|" ";" RELEASES "${RELEASES}")
file(READ ${README} readme)
set(offered "")
foreach(release IN LISTS RELEASES)
  string(REPLACE ":" ";" release "${release}")
  list(GET release 0 name)
  list(GET release 1 number)
  list(APPEND offered ${name})
  foreach(named "`${name}`" "`~bpo${number}+1`")
    string(FIND "${readme}" "${named}" found)
    if(found LESS 0)
      message(FATAL_ERROR "the README does not name ${named}, which packaging/debian-releases.txt offers")
    endif()
  endforeach()
endforeach()
set(suite "")
if(readme MATCHES "\n *Suites: ([a-z]+)\n")
  set(suite ${CMAKE_MATCH_1})
endif()
list(FIND offered "${suite}" found)
if(found LESS 0)
  message(FATAL_ERROR "the README's apt example names no suite that the repository serves (${offered})")
endif()
