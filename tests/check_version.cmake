# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The version CMake builds is written in two more places: the newest entry
# of debian/changelog, whose upstream part the Debian package carries, and
# the README's install commands.
macro(check_changelog)
  file(STRINGS ${CHANGELOG} newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^zelvor-1 \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog starts with no entry of zelvor-1: ${newest}")
  endif()
  set(debian_version ${CMAKE_MATCH_1})

  # The upstream part of a Debian version: no epoch, no Debian revision (the
  # part after the last hyphen, with any binNMU, stable-update or backport
  # suffix of its own), and, for a version without a revision, none of the
  # suffixes a binNMU (+b1), a non-maintainer upload (+nmu1), a stable update
  # (+deb12u1) or a backport (~bpo12+1) adds. What is left is the project's
  # version, or a form of it that a packager makes: before its release
  # (~rc1, ~beta2), or repacked (+dfsg, +ds, +repack, each perhaps numbered)
  # or a snapshot (+git20270101.abcdef0) of it.
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${debian_version}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
  string(REGEX REPLACE "(\\+b[0-9]+|\\+nmu[0-9]+|\\+deb[0-9]+u[0-9]+|~bpo[0-9]+\\+[0-9]+)+$" ""
         upstream "${upstream}")
  string(REGEX REPLACE "(~(rc|beta|alpha|pre)[0-9]*|\\+git[0-9]+(\\.[0-9a-f]+)?|\\+(dfsg|ds|repack)[0-9]*)+$" ""
         upstream "${upstream}")
  if(NOT upstream STREQUAL VERSION)
    message(FATAL_ERROR "the project at ${VERSION}: debian/changelog is at ${debian_version}, "
                        "whose upstream version is ${upstream}")
  endif()
endmacro()

# The README's install commands name the artifacts of this version.
if(README)
  file(READ ${README} readme)
  foreach(artifact zelvor-1_${VERSION}.orig.tar.xz zelvor_1-${VERSION}-x86_64-linux.tar.gz
                   zelvor_1-${VERSION}-x86_64-windows.zip)
    string(FIND "${readme}" "${artifact}" found)
    if(found LESS 0)
      message(FATAL_ERROR "README.md does not name ${artifact}")
    endif()
  endforeach()
endif()

# The upstream source alone, as another distribution packages it, has no
# debian/: with the README checked, there is nothing left to check, which is
# said as a skip (the test's SKIP_REGULAR_EXPRESSION).
if(NOT EXISTS ${CHANGELOG})
  message("skipped: the changelog's version: ${CHANGELOG} is not in this tree (the upstream "
          "source comes without its Debian packaging)")
else()
  check_changelog()
endif()
