# The include rule over a library of one file, for each kind of include:
# what the table allows passes, anything else fails the build with the
# file, the header and the rule.
#
#   cmake -DWORK=DIR -P IncludeRuleTest.cmake
cmake_minimum_required(VERSION 3.20)
set(checker ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
# library | header included | what the check says ("" = it passes)
set(cases
  "convert|convert/gra_writer.h|"
  "convert|text/error.h|"
  "convert|platform/file_system.h|"
  "convert|posix/allowed_cores.h|the rule is \"convert: text state platform\""
  "convert|terminal/terminal_console.h|the rule is \"convert: text state platform\""
  "convert|posix/posix_file_system.h|the rule is \"convert: "
  "preview|plane/plane_raster.h|"
  "dialogue|plane/plane_raster.h|the rule is \"dialogue: "
  "platform|state/program_state.h|the rule is \"platform: text\""
  "text|platform/console.h|the rule is \"text: \""
  "app|terminal/terminal_console.h|"
  "app|fakes/memory_console.h|the rule is \"app: "
  "app|platform/page_renderer.h|"
  "app|render/render_gra_file.h|the rule is \"app: "
  "convert|gra_writer.h|a header is named by its path from src/"
  "convert|../platform/console.h|a header is named by its path from src/"
  "convert|/usr/include/png.h|a header is named by its path from src/"
  "convert|support/gra_file.h|support is no library of the table")
set(failures)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 library)
  list(GET fields 1 header)
  list(LENGTH fields count)
  set(expected "")
  if(count GREATER 2)
    list(GET fields 2 expected)
  endif()
  math(EXPR n "${n} + 1")
  set(folder ${WORK}/case${n})
  file(REMOVE_RECURSE ${folder})
  file(WRITE ${folder}/probe.cc "// A file of ${library}.\n#include <vector>\n\n#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLIBRARY=${library} -DFOLDER=${folder} -DFILES=probe.cc
                    -DSTAMP=${folder}/stamp -P ${checker}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "\n +" " " out "${out}")
  if(expected STREQUAL "")
    if(NOT status EQUAL 0 OR NOT EXISTS ${folder}/stamp)
      list(APPEND failures "${library} including ${header} should pass:\n${out}")
    endif()
  elseif(status EQUAL 0 OR EXISTS ${folder}/stamp)
    list(APPEND failures "${library} including ${header} should fail")
  else()
    string(FIND "${out}" "src/${library}/probe.cc includes \"${header}\": ${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${library} including ${header}: expected \"${expected}\" in:\n${out}")
    endif()
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${n} includes judged as the table says")
