# Builds the shipped executables once more, from the same sources in a fresh
# folder elsewhere (BUILD_DIR), and fails unless each is byte for byte the
# file of the same name in BUILT_DIR: vendors who sign the executables and
# publish their checksums must get the same bytes from every build.
if(NOT BUILD_TYPE STREQUAL "MinSizeRel")
  message(STATUS "reproducible_build: not the shipped build (${BUILD_TYPE}), nothing to compare")
  return()
endif()
file(REMOVE_RECURSE ${BUILD_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
                        -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}
                        -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DJAVA_HOME=${JAVA_HOME} -DTAVO_BUILD_TESTS=OFF
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the second build failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second build failed:\n${output}")
endif()

file(GLOB rebuilt ${BUILD_DIR}/bin/*.exe)
if(NOT rebuilt)
  message(FATAL_ERROR "the second build made no executable in ${BUILD_DIR}/bin")
endif()
foreach(image ${rebuilt})
  get_filename_component(name ${image} NAME)
  if(NOT EXISTS ${BUILT_DIR}/${name})
    message(FATAL_ERROR "${name} was built a second time, but not by the first build")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${BUILT_DIR}/${name} ${image} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(SIZE ${BUILT_DIR}/${name} first)
    file(SIZE ${image} second)
    message(FATAL_ERROR "${name} differs between two builds of the same sources (${first} and ${second} bytes)")
  endif()
  message(STATUS "${name}: the same bytes from both builds")
endforeach()
