# The libraries of src/: one folder each, named for what its code touches.
# library_arrows.txt beside this file names them and says which library's
# headers each may include; a library links exactly those.
include(${CMAKE_CURRENT_LIST_DIR}/ReadArrows.cmake)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MORVA_ARROWS})

# The library NAME of the files listed after it (the folder's files).
function(morva_library name)
  if(NOT name IN_LIST MORVA_LIBRARIES)
    message(FATAL_ERROR "library ${name} has no line in ${MORVA_ARROWS}")
  endif()
  add_library(morva_${name} STATIC ${ARGN})
  target_include_directories(morva_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(morva_${name} PRIVATE ${MORVA_CONVERSION_WARNINGS})
  foreach(arrow IN LISTS MORVA_ARROWS_${name})
    string(REGEX REPLACE "/.*" "" library ${arrow})
    target_link_libraries(morva_${name} PUBLIC morva_${library})
  endforeach()
  # Their include paths reach only this library.
  target_link_libraries(morva_${name} PRIVATE ${MORVA_PACKAGES_${name}})

  # The library's files are compiled only once their includes keep to the
  # table; the check runs again when one of them or the table changes.
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/morva_${name}_includes.stamp)
  string(REPLACE ";" "," files "${ARGN}")
  set(checker ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR}
      -DFILES=${files} -DSTAMP=${stamp} -P ${checker}
    DEPENDS ${ARGN} ${MORVA_ARROWS} ${checker} ${PROJECT_SOURCE_DIR}/cmake/ReadArrows.cmake
    COMMENT "Checking the includes of morva_${name}" VERBATIM)
  add_custom_target(morva_${name}_includes DEPENDS ${stamp})
  add_dependencies(morva_${name} morva_${name}_includes)
endfunction()
