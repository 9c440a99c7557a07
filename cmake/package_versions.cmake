# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# zelvor_1_package_versions(SOURCE RELEASE): the Debian source package's
# version, from debian/changelog as dpkg-parsechangelog reads it, and the
# release's binary packages' own, with packaging/package-version-suffix
# appended. The source's version is that of the newest entry that is not
# binary-only: a binNMU's entry, which the archive's build daemons add, and
# the release's own, which appends the suffix, change the binary packages'
# version alone. Both are empty where the tree has no debian/ (the upstream
# source alone) or dpkg-parsechangelog is missing, which is then named.
function(zelvor_1_package_versions source_version release_version)
  set(${source_version} "" PARENT_SCOPE)
  set(${release_version} "" PARENT_SCOPE)
  set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
  if(NOT EXISTS ${changelog})
    return()
  endif()
  find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
  if(NOT DPKG_PARSECHANGELOG)
    zelvor_1_tool_missing(dpkg-parsechangelog "the package version checks")
    return()
  endif()
  execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} --all --format rfc822
    OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
  # One paragraph an entry; a blank line of an entry's text is " ." there.
  string(REPLACE ";" "\\;" entries "${entries}")
  string(REPLACE "\n\n" ";" entries "${entries}")
  set(version "")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "(^|\n)Binary-Only: yes(\n|$)" AND entry MATCHES "(^|\n)Version: ([^\n]+)")
      set(version ${CMAKE_MATCH_2})
      break()
    endif()
  endforeach()
  if(NOT version)
    message(FATAL_ERROR "debian/changelog has no entry that is not binary-only")
  endif()
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/package-version-suffix suffix REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${changelog} ${PROJECT_SOURCE_DIR}/packaging/package-version-suffix)
  set(${source_version} ${version} PARENT_SCOPE)
  set(${release_version} ${version}${suffix} PARENT_SCOPE)
endfunction()
