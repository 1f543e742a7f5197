cmake_minimum_required(VERSION 3.20)
# The floors of src/, from the top down: a folder includes only from its own
# floor's folder and from the floors below it. Folders on one line are peers
# and never include each other; where a lower floor must call up, it calls an
# interface it declares itself. The two code floors at the bottom build
# natively for the host tests and the fuzz targets, so they never include a
# Windows header. The build keeps the same order (cmake/floors.cmake).
#
# Fails, naming each file and include, when an #include runs up or across a
# floor, names no folder (it would be found beside the including file or on
# some include path, wherever that is), climbs with "./" or "../", or when a
# folder of src/ is on no floor, or when there is no source to check.
set(floors
  "launcher"
  "jvm instance splash report output"
  "runtime"
  "config"
  "ui"
  "base"
  "jni"
  "text"
  "resources")
set(windows_free_folders text jni)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -P check_include_floors.cmake")
endif()
# A relative folder is taken from the working folder.
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# The floor of each folder: 0 for the top one.
set(level 0)
foreach(floor ${floors})
  string(REPLACE " " ";" folders "${floor}")
  foreach(folder ${folders})
    set(floor_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(faults "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder ${folders})
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder} AND NOT DEFINED floor_of_${folder})
    list(APPEND faults "src/${folder}/ is on no floor: add it to the floor list in check_include_floors.cmake")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED floor_of_${folder})
    continue()
  endif()
  set(own ${floor_of_${folder}})
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" target "${line}")
    string(REGEX MATCH "^[^/]+" target_folder "${target}")
    if(line MATCHES "<")
      # A system header, unless it names a folder of src/.
      if(NOT target MATCHES "/" OR NOT DEFINED floor_of_${target_folder})
        string(TOLOWER "${target}" lower)
        if(folder IN_LIST windows_free_folders AND
           lower MATCHES "^(windows|winbase|winuser|wingdi|winreg|winnt|windef|shlobj|shellapi|commctrl|objbase)\\.h$")
          list(APPEND faults "src/${source}: <${target}> in ${folder}/, which builds without Windows")
        endif()
        continue()
      endif()
    endif()
    if(target MATCHES "(^|/)\\.\\.?/")
      list(APPEND faults "src/${source}: \"${target}\" climbs with a relative folder: name the floor's folder instead")
      continue()
    endif()
    if(NOT target MATCHES "/")
      list(APPEND faults "src/${source}: \"${target}\" names no folder: write it as \"<folder>/${target}\"")
      continue()
    endif()
    if(NOT DEFINED floor_of_${target_folder})
      list(APPEND faults "src/${source}: \"${target}\" is in no folder of src/")
      continue()
    endif()
    if(target_folder STREQUAL folder)
      continue()
    endif()
    set(other ${floor_of_${target_folder}})
    if(other LESS own)
      list(APPEND faults "src/${source}: \"${target}\" runs up from ${folder}/ to ${target_folder}/")
    elseif(other EQUAL own)
      list(APPEND faults "src/${source}: \"${target}\" crosses from ${folder}/ to its peer ${target_folder}/")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(count EQUAL 0)
  list(APPEND faults "no source file in ${SOURCE_DIR}")
endif()
if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "${count} fault(s) against the floors of src/:\n  ${text}")
endif()
message(STATUS "include floors: ${count} files, every include points down")
