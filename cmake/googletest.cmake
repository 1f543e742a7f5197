# GoogleTest, built with the project's compiler from the sources the system
# installs (FetchContent without a download: a cross build cannot use an
# installed native package). Gives gtest, gtest_main, and gmock unless
# BUILD_GMOCK is off.
set(TAVO_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's installed sources")
include(FetchContent)
FetchContent_Declare(googletest SOURCE_DIR ${TAVO_GOOGLETEST_SOURCES})
FetchContent_MakeAvailable(googletest)
