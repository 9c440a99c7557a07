# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# ZELVOR_1_STATIC_LINK: the link option of a fully static program here,
# -static or -static-pie, whichever starts in fewer instructions.

# Links TARGET fully static, the way the program is. A static-pie program
# is made of position-independent code, its libraries' included, and
# relocates itself before main, which packed relative relocations (DT_RELR)
# make shorter (doc/benchmark.md measures by how much).
function(zelvor_1_link_static target)
  target_link_options(${target} PRIVATE ${ZELVOR_1_STATIC_LINK})
  if(ZELVOR_1_STATIC_LINK STREQUAL "-static-pie")
    set_target_properties(${target} ${ARGN} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(ZELVOR_1_STATIC_PIE_PACKS_RELOCATIONS)
      target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
    endif()
  endif()
endfunction()

# A -static program's start file hands the unwinder the program's frame
# tables at start-up. From GCC 13 on, libgcc's unwinder sorts every frame
# description it is handed there and then, before main, while a static-pie
# program's unwinder finds its tables through the frame header when it first
# unwinds. Before GCC 13 a handed table waits for the first unwind too, and a
# static-pie program only pays more, to relocate itself. doc/benchmark.md
# gives one run's instructions of each link on each target, measured under
# qemu-user with Debian 12's and 13's toolchains.
# So: -static-pie where the C library can link it and the compiler's runtime
# is libgcc 13 or later, -static everywhere else. Clang links libgcc's start
# files and unwinder here too, with libstdc++ and with libc++ alike, so the
# runtime's version is read from the libgcc the compiler links, not from the
# compiler's own.
if(DEFINED ZELVOR_1_STATIC_LINK)
  return()
endif()
set(static_link -static)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_FLAGS} -print-libgcc-file-name
    OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # .../gcc/TRIPLE/VERSION/libgcc.a, or .../gcc-cross/TRIPLE/VERSION/libgcc.a
  get_filename_component(libgcc_version "${libgcc}" DIRECTORY)
  get_filename_component(libgcc_version "${libgcc_version}" NAME)
  if(libgcc_version MATCHES "^[0-9]+" AND CMAKE_MATCH_0 GREATER_EQUAL 13)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    check_cxx_source_compiles("int main() {}" ZELVOR_1_C_LIBRARY_LINKS_STATIC_PIE)
    if(ZELVOR_1_C_LIBRARY_LINKS_STATIC_PIE)
      set(static_link -static-pie)
      # The C library's self-relocation reads packed relocations from 2.36
      # on; a linker that packs them for an older one would leave the
      # program unrelocated, and an older linker only warns of the option.
      list(APPEND CMAKE_REQUIRED_LINK_OPTIONS LINKER:-z,pack-relative-relocs LINKER:--fatal-warnings)
      check_cxx_source_compiles("#include <features.h>
        #if !__GLIBC_PREREQ(2, 36)
        #error the C library cannot relocate packed relocations
        #endif
        int main() {}" ZELVOR_1_STATIC_PIE_PACKS_RELOCATIONS)
    endif()
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
  endif()
endif()
set(ZELVOR_1_STATIC_LINK ${static_link} CACHE STRING
  "How the fully static program links: -static or -static-pie (chosen in cmake/static_link.cmake)")

