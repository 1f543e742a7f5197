# The floors of src/ as library targets, one per folder: tavo_<folder>. Each
# links only the floors below it, so a floor compiles against their headers
# and never against one above or beside it, and each reaches the headers
# through an include root of its own that holds nothing but its folder
# (<build>/floors/<folder>/<folder>), so that every include names its folder
# ("text/runtime/java_version.h") and an include up or across does not compile. The
# include check (tests/check_include_floors.cmake) keeps the same order and
# also catches what a compiler would accept: an include without a folder found
# beside the including file, or one that climbs out with "../".
#
# The Windows build takes all floors, the host tests and the fuzz targets the
# two that build without Windows (tavo_add_floors(text jni) stops there).
# Usage: include(floors.cmake), then tavo_add_floors(<top floor>...).

set(TAVO_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../src)
get_filename_component(TAVO_SOURCE_ROOT ${TAVO_SOURCE_ROOT} ABSOLUTE)

# Bottom up: each floor and the floors right below it. Peers (the five
# subsystems under the spine) share the floor below and never link each other.
set(TAVO_FLOOR_ORDER resources text jni base ui config runtime jvm instance splash report output launcher)
set(_tavo_below_resources "")
set(_tavo_below_text resources)
set(_tavo_below_jni text)
set(_tavo_below_base jni)
set(_tavo_below_ui base)
set(_tavo_below_config ui)
set(_tavo_below_runtime config)
foreach(_peer jvm instance splash report output)
  set(_tavo_below_${_peer} runtime)
endforeach()
set(_tavo_below_launcher jvm instance splash report output)

# The entry point and what only the executables hold stay out of the
# launcher floor's library: src/CMakeLists.txt compiles them into each
# executable.
set(TAVO_EXECUTABLE_ONLY_SOURCES launcher/main.cpp launcher/no_exceptions.cpp launcher/string_instances.cpp)

function(_tavo_add_floor floor suffix excluded)
  set(root ${CMAKE_BINARY_DIR}/floors/${floor})
  if(NOT EXISTS ${root}/${floor})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${TAVO_SOURCE_ROOT}/${floor} ${root}/${floor} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${TAVO_SOURCE_ROOT} ${TAVO_SOURCE_ROOT}/${floor}/*.cpp)
  list(REMOVE_ITEM sources ${TAVO_EXECUTABLE_ONLY_SOURCES} ${excluded})
  list(SORT sources)
  list(TRANSFORM sources PREPEND ${TAVO_SOURCE_ROOT}/)
  set(below "")
  foreach(lower ${_tavo_below_${floor}})
    list(APPEND below tavo_${lower}${suffix})
  endforeach()
  set(target tavo_${floor}${suffix})
  if(sources)
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${below})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${below})
  endif()
endfunction()

# tavo_add_floors(<top floor>... [SUFFIX <suffix>] [EXCLUDE <source>...])
# Adds the given floors and every floor below them as tavo_<floor><suffix>
# (a suffix makes a second set, built another way, from the same sources),
# without the excluded sources (paths below src/). Sets TAVO_FLOORS to the
# targets that hold objects, in the order of their folders' names: linked in
# that order, the executables see their objects in the order of one sorted
# list of src/, as when they compiled them from such a list.
function(tavo_add_floors)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SUFFIX" "EXCLUDE")
  set(wanted ${arg_UNPARSED_ARGUMENTS})
  set(top_down ${TAVO_FLOOR_ORDER})
  list(REVERSE top_down)
  foreach(floor ${top_down})
    if(floor IN_LIST wanted)
      list(APPEND wanted ${_tavo_below_${floor}})
    endif()
  endforeach()
  set(made "")
  foreach(floor ${TAVO_FLOOR_ORDER})
    if(floor IN_LIST wanted)
      _tavo_add_floor(${floor} "${arg_SUFFIX}" "${arg_EXCLUDE}")
      get_target_property(type tavo_${floor}${arg_SUFFIX} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND made ${floor})
      endif()
    endif()
  endforeach()
  list(SORT made)
  list(TRANSFORM made PREPEND tavo_)
  list(TRANSFORM made APPEND "${arg_SUFFIX}")
  set(TAVO_FLOORS ${made} PARENT_SCOPE)
endfunction()
