# SPDX-FileCopyrightText: 2026 The zelvor_1 authors
#
# SPDX-License-Identifier: MIT

# The tests set records by designated initializers and leave out the fields
# whose defaults they want. The warning goes after the project's own -Wextra,
# which turns it on again for a compiler that takes the last word (Clang).
if(NOT TARGET zelvor_1_test_settings)
  add_library(zelvor_1_test_warnings INTERFACE)
  target_compile_options(zelvor_1_test_warnings INTERFACE -Wno-missing-field-initializers)
  add_library(zelvor_1_test_settings INTERFACE)
  target_link_libraries(zelvor_1_test_settings INTERFACE zelvor_1_settings zelvor_1_test_warnings)
endif()
