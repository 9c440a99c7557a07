# zelvor_1_debian_releases(RESULT ROLE): the code names of the Debian
# releases that packaging/debian-releases.txt gives ROLE, in its order, each
# as NAME:NUMBER.
function(zelvor_1_debian_releases result role)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian-releases.txt lines REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/packaging/debian-releases.txt)
  set(releases "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +" ";" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 number)
    list(GET fields 2 roles)
    string(REPLACE "," ";" roles "${roles}")
    if(role IN_LIST roles)
      list(APPEND releases ${name}:${number})
    endif()
  endforeach()
  set(${result} ${releases} PARENT_SCOPE)
endfunction()
