cmake_minimum_required(VERSION 3.20)
# The include check against small source trees: one that keeps to the floors
# passes, and each kind of fault fails it with a message that names the file
# and the include.
#
#   cmake -DCHECK=<check_include_floors.cmake> -DWORK_DIR=<scratch folder> -P check_include_floors_test.cmake

function(write_tree root)
  file(REMOVE_RECURSE ${root})
  # pairs of path and text
  set(files ${ARGN})
  list(LENGTH files count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET files ${i} path)
    list(GET files ${j} text)
    file(WRITE ${root}/${path} "${text}\n")
  endforeach()
endfunction()

# Runs the check on the tree (a folder relative to WORK_DIR, if so given);
# sets passed and output in the caller.
function(run_check root)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(passed TRUE PARENT_SCOPE)
  else()
    set(passed FALSE PARENT_SCOPE)
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")

# Down the floors, within a folder, and standard headers: no fault.
set(clean ${WORK_DIR}/clean)
write_tree(${clean}
  launcher/app.cpp "#include \"launcher/app.h\"\n#include \"jvm/vm.h\"\n#include \"base/owner.h\"\n#include <windows.h>"
  launcher/app.h "#pragma once"
  jvm/vm.h "#include \"config/keys.h\"\n#include \"text/rules.h\"\n#include <string>"
  config/keys.h "#include \"ui/box.h\"\n#include \"resources/ids.h\""
  ui/box.h "#include \"base/owner.h\""
  base/owner.h "#include <windows.h>\n#include \"jni/calls.h\"\n#include <base/trace.h>"
  base/trace.h "#pragma once"
  jni/calls.h "#include \"text/settings/rules.h\"\n#include <jni.h>"
  text/settings/rules.h "#include <vector>\n#include \"resources/ids.h\""
  resources/ids.h "#pragma once")
run_check(${clean})
if(NOT passed)
  list(APPEND failures "a tree that keeps to the floors failed:\n${output}")
endif()

# Each fault alone, with the words its message must hold.
set(cases
  "upward|base/owner.h|#include \"launcher/app.h\"|src/base/owner.h: \"launcher/app.h\" runs up from base/ to launcher/"
  "peer|jvm/vm.cpp|#include \"splash/window.h\"|src/jvm/vm.cpp: \"splash/window.h\" crosses from jvm/ to its peer splash/"
  "windows in text|text/rules.cpp|#include <Windows.h>|src/text/rules.cpp: <Windows.h> in text/"
  "windows in jni|jni/calls.cpp|#  include <winreg.h>|src/jni/calls.cpp: <winreg.h> in jni/"
  "unknown folder|extra/thing.h|#pragma once|src/extra/ is on no floor"
  "include without folder|text/rules.cpp|#include \"main_class.h\"|src/text/rules.cpp: \"main_class.h\" names no folder"
  "climbing include|base/owner.cpp|#include \"../launcher/app.h\"|src/base/owner.cpp: \"../launcher/app.h\" climbs"
  "climbing within|text/rules.cpp|#include \"./rules.h\"|src/text/rules.cpp: \"./rules.h\" climbs"
  "angle include upward|jni/calls.cpp|#include <base/owner.h>|src/jni/calls.cpp: \"base/owner.h\" runs up from jni/ to base/"
  "include outside src|ui/box.cpp|#include \"tests/helper.h\"|src/ui/box.cpp: \"tests/helper.h\" is in no folder of src/")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  list(GET parts 2 text)
  list(GET parts 3 expected)
  set(root ${WORK_DIR}/${name})
  string(REPLACE " " "_" root "${root}")
  write_tree(${root} launcher/app.h "#pragma once" base/owner.h "#pragma once" ${path} "${text}")
  run_check(${root})
  if(passed)
    list(APPEND failures "${name}: the check passed")
  else()
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: no \"${expected}\" in:\n${output}")
    endif()
  endif()
endforeach()

# A folder given relative to the working folder is checked as well, and a
# folder without sources is a fault, not a pass over nothing.
write_tree(${WORK_DIR}/relative base/owner.h "#include \"launcher/app.h\"" launcher/app.h "#pragma once")
run_check(relative)
if(passed)
  list(APPEND failures "a relative source folder with an upward include passed:\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR}/empty)
file(MAKE_DIRECTORY ${WORK_DIR}/empty)
run_check(${WORK_DIR}/empty)
string(FIND "${output}" "no source file in" at)
if(passed OR at EQUAL -1)
  list(APPEND failures "a folder without sources did not fail as such:\n${output}")
endif()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "include check: a clean tree passes, each fault is named")
