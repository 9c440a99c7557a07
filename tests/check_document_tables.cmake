# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The documents' tables that copy data say what their sources say: each
# Linux target of cmake/linux-targets.txt is a row of doc/platforms.md's
# table and has its tarball (and its package, where it has one) in the
# README's install table, and each workflow of CMakePresets.json is a row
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

file(STRINGS ${TARGETS} targets REGEX "^[^#]")
set(target_rows "")
set(tarball_rows "")
set(package_rows "")
foreach(line IN LISTS targets)
  string(REGEX REPLACE " +" ";" fields "${line}")
  list(GET fields 0 cpu)
  list(GET fields 1 triple)
  list(GET fields 2 runner)
  list(GET fields 3 package)
  list(APPEND tarball_rows "zelvor_1-${VERSION}-${cpu}-linux.tar.gz")
  if(NOT package STREQUAL "-")
    list(APPEND package_rows "zelvor-1_${package_version}_${package}.deb")
  endif()
  if(cpu STREQUAL "x86_64")
    continue()  # the machine's own: the release preset
  endif()
  set(runs "`${runner}`")
  if(runner STREQUAL "-")
    set(runs "natively")
  endif()
  set(shipped "${package}")
  if(package STREQUAL "-")
    set(shipped "none")
  endif()
  list(APPEND target_rows "| `${cpu}` | `${triple}` | ${runs} | ${shipped} |")
endforeach()
rows(${PLATFORMS} "`[a-z0-9_]+` \\| `[a-z0-9_-]+-linux-gnu[a-z0-9]*` \\|" found)
expect_rows("doc/platforms.md's table of Linux targets" "${target_rows}" "${found}")

# The README's install table: the artifacts named in its first cells.
foreach(kind tarball package)
  if(kind STREQUAL "tarball")
    set(pattern "`zelvor_1-[^`]*-linux\\.tar\\.gz` \\|")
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
