# The Debian package's version is the project's own: the newest entry of
# debian/changelog names the version that CMake builds.
file(STRINGS ${CHANGELOG} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^zelvor-1 \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog starts with no entry of zelvor-1: ${newest}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1}, the project at ${VERSION}")
endif()
