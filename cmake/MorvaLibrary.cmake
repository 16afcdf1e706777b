# The libraries of src/: one folder each, named for what its code touches.
# library_arrows.txt beside this file names them and says which library's
# headers each may include; a library links exactly those.
include(${CMAKE_CURRENT_LIST_DIR}/ReadArrows.cmake)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MORVA_ARROWS})

# The libraries NAME's files may include, and theirs, down to the bottom,
# into the variable OUT.
function(morva_libraries_under name out)
  set(found)
  foreach(arrow IN LISTS MORVA_ARROWS_${name})
    string(REGEX REPLACE "/.*" "" library ${arrow})
    morva_libraries_under(${library} below)
    list(APPEND found ${library} ${below})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A target of library NAME's files: TYPE STATIC for the program's library,
# PIC for the same built as position-independent code, MODULE for a module
# of its own; the last two link the PIC builds of the libraries under it.
function(morva_library_target target type name)
  set(suffix "")
  if(type STREQUAL "STATIC")
    add_library(${target} STATIC ${ARGN})
  else()
    set(suffix "_pic")
    if(type STREQUAL "PIC")
      add_library(${target} STATIC ${ARGN})
    else()
      add_library(${target} ${type} ${ARGN})
    endif()
    # Only what a module exports by name is seen outside it.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${target} PRIVATE ${MORVA_CONVERSION_WARNINGS})
  foreach(arrow IN LISTS MORVA_ARROWS_${name})
    string(REGEX REPLACE "/.*" "" library ${arrow})
    target_link_libraries(${target} PUBLIC morva_${library}${suffix})
  endforeach()
  # Their include paths reach only this library.
  target_link_libraries(${target} PRIVATE ${MORVA_PACKAGES_${name}})
endfunction()

# The library NAME of the files listed after it (the folder's files).
function(morva_library name)
  if(NOT name IN_LIST MORVA_LIBRARIES)
    message(FATAL_ERROR "library ${name} has no line in ${MORVA_ARROWS}")
  endif()
  morva_library_target(morva_${name} STATIC ${name} ${ARGN})
  if(name IN_LIST MORVA_PIC_LIBRARIES)
    morva_library_target(morva_${name}_pic PIC ${name} ${ARGN})
  endif()
  if(name IN_LIST MORVA_MODULES)
    morva_library_target(morva_${name}_module MODULE ${name} ${ARGN})
  endif()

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
  foreach(variant pic module)
    if(TARGET morva_${name}_${variant})
      add_dependencies(morva_${name}_${variant} morva_${name}_includes)
    endif()
  endforeach()
endfunction()
