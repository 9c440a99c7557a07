# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# ZELVOR_1_WITH_LIBSTDCXX: whether the C++ library is libstdc++, whose
# static link and prebuilt GoogleTest the build treats apart from libc++'s.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <version>
  #ifndef __GLIBCXX__
  #error not libstdc++
  #endif
  int main() {}" ZELVOR_1_WITH_LIBSTDCXX)
