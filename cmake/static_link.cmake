# ZELVOR_1_STATIC_LINK: the link option of a fully static program here,
# -static or -static-pie, whichever starts in fewer instructions.

# Links TARGET fully static, the way the program is. A static-pie program
# is made of position-independent code, its libraries' included, and
# relocates itself before main: packed relative relocations (DT_RELR) are
# some 4,200 instructions fewer of a start-up of 38,000 (Debian 13, x86_64).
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
# static-pie program only pays more, to relocate itself. Measured as one run's
# instructions under qemu-user, one instruction a block (zelvor_1 / the C
# floor linked the same way):
#
#   target    GCC 12 -static  GCC 12 -static-pie  GCC 14 -static   GCC 14 -static-pie
#   x86_64    10,337 / 8,309  29,710 / 26,484     154,614/137,221  31,505 / 28,134
#   aarch64    8,778 / 6,690  20,070 / 17,191     185,594/ 97,251  23,907 / 19,054
#   i686      12,801 /10,290  25,251 / 21,955     189,376/166,271  27,995 / 24,361
#   s390x      7,946 / 6,110  -                   123,909/110,377  23,107 / 19,762
#   riscv64    9,417 / 7,178  -                   136,641/120,746  43,780 / 38,858
#   armv7      9,425 / 7,334  -                    13,734/ 11,764  -
#
# (-: the C library has no static-pie start file, rcrt1.o, for it. 32-bit Arm
# unwinds with tables of its own, which are not handed over at start-up.)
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

