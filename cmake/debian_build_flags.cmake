# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# zelvor_1_debian_build_flags: with ZELVOR_1_DEBIAN_BUILD_FLAGS, the flags
# that dpkg-buildflags gives a Debian package built as this one is
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all, as debian/rules sets); otherwise
# nothing. A target linked to it compiles and links as the package does.
add_library(zelvor_1_debian_build_flags INTERFACE)
if(NOT ZELVOR_1_DEBIAN_BUILD_FLAGS)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  zelvor_1_packages_of(dpkg-buildflags packages)
  message(FATAL_ERROR "dpkg-buildflags not found, and ZELVOR_1_DEBIAN_BUILD_FLAGS asks for its flags: install ${packages}")
endif()
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(debian_${kind} UNIX_COMMAND "${flags}")
endforeach()
target_compile_options(zelvor_1_debian_build_flags INTERFACE ${debian_CPPFLAGS}
  $<$<COMPILE_LANGUAGE:C>:${debian_CFLAGS}> $<$<COMPILE_LANGUAGE:CXX>:${debian_CXXFLAGS}>)
target_link_options(zelvor_1_debian_build_flags INTERFACE ${debian_LDFLAGS})
