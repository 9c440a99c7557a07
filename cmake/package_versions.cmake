# zelvor_1_package_versions(SOURCE RELEASE): the Debian source package's
# version, from debian/changelog as dpkg-parsechangelog reads it (less the
# release's suffix, where the release's own build appended it), and the
# release's binary packages' own, with packaging/package-version-suffix
# appended. Both are empty where the tree has no debian/ (the upstream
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
  execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} -S Version
    OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/package-version-suffix suffix REGEX "^[^#]")
  # In the release's own binary-only build, the newest entry is the one that
  # appended the suffix: the source's version is the one before it.
  string(LENGTH "${suffix}" suffix_length)
  string(LENGTH "${version}" length)
  if(length GREATER suffix_length)
    math(EXPR start "${length} - ${suffix_length}")
    string(SUBSTRING "${version}" ${start} -1 ending)
    if(ending STREQUAL suffix)
      string(SUBSTRING "${version}" 0 ${start} version)
    endif()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${changelog} ${PROJECT_SOURCE_DIR}/packaging/package-version-suffix)
  set(${source_version} ${version} PARENT_SCOPE)
  set(${release_version} ${version}${suffix} PARENT_SCOPE)
endfunction()
