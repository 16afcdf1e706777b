# Checks that the files of one library include only what library_arrows.txt
# allows it: its own headers, those of the libraries on its line, and the
# single headers named there. Every header of the project is included by
# its path from src/, so the folder names the library it belongs to.
#
#   cmake -DLIBRARY=NAME -DFOLDER=DIR -DFILES=a.cc,a.h -DSTAMP=FILE -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ReadArrows.cmake)
morva_read_arrows()
if(NOT LIBRARY IN_LIST MORVA_LIBRARIES)
  message(FATAL_ERROR "library ${LIBRARY} has no line in ${MORVA_ARROWS}")
endif()
set(rule "${LIBRARY}: ${MORVA_ARROWS_${LIBRARY}}")
string(REPLACE ";" " " rule "${rule}")
string(REPLACE "," ";" files "${FILES}")
set(refused)
foreach(file IN LISTS files)
  file(STRINGS ${FOLDER}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    set(why "")
    if(NOT header MATCHES "^([a-z_]+)/[^/]+$")
      set(why "a header is named by its path from src/, its library's folder first")
    elseif(NOT CMAKE_MATCH_1 IN_LIST MORVA_LIBRARIES)
      set(why "${CMAKE_MATCH_1} is no library of the table")
    elseif(NOT (CMAKE_MATCH_1 STREQUAL LIBRARY OR CMAKE_MATCH_1 IN_LIST MORVA_ARROWS_${LIBRARY}
                OR header IN_LIST MORVA_ARROWS_${LIBRARY}))
      set(why "the rule is \"${rule}\"")
    endif()
    if(why)
      list(APPEND refused "  src/${LIBRARY}/${file} includes \"${header}\": ${why}")
    endif()
  endforeach()
endforeach()
if(refused)
  string(REPLACE ";" "\n" refused "${refused}")
  message(FATAL_ERROR "includes outside the table of allowed arrows "
    "(${MORVA_ARROWS}):\n${refused}")
endif()
file(TOUCH ${STAMP})
