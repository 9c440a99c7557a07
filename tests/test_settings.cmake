# The tests set records by designated initializers and leave out the fields
# whose defaults they want.
if(NOT TARGET zelvor_1_test_settings)
  add_library(zelvor_1_test_settings INTERFACE)
  target_link_libraries(zelvor_1_test_settings INTERFACE zelvor_1_settings)
  target_compile_options(zelvor_1_test_settings INTERFACE -Wno-missing-field-initializers)
endif()
