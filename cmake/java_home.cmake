# The JDK the builds take their JNI headers (and the host tests libjvm and
# javac) from: the one JAVA_HOME names, else the one whose javac is on the
# PATH (OpenJDK 17, which scripts/install-deps installs), wherever the
# system's architecture puts it.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(TAVO_JAVAC javac NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(REAL_PATH "${TAVO_JAVAC}" _tavo_javac)
  cmake_path(GET _tavo_javac PARENT_PATH _tavo_jdk_bin)
  cmake_path(GET _tavo_jdk_bin PARENT_PATH JAVA_HOME)
endif()
