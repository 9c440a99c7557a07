# The version CMake builds is written in two more places: the newest entry
# of debian/changelog, from which the Debian package takes its version, and
# the README's install commands.
file(STRINGS ${CHANGELOG} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^zelvor-1 \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog starts with no entry of zelvor-1: ${newest}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1}, the project at ${VERSION}")
endif()

# The README's install commands name the artifacts of this version.
file(READ ${README} readme)
foreach(artifact zelvor-1_${VERSION}_amd64.deb zelvor_1-${VERSION}-x86_64-linux.tar.gz
                 zelvor_1-${VERSION}-x86_64-windows.zip)
  string(FIND "${readme}" "${artifact}" found)
  if(found LESS 0)
    message(FATAL_ERROR "README.md does not name ${artifact}")
  endif()
endforeach()
