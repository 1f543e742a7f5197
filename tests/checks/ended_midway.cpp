// A GoogleTest program whose process ends with exit code 0 in the middle of
// its test, as one ended from outside does under Wine (the wine server,
// taskkill, or ExitProcess in the code under test). ctest must count it as
// failed: it never says that its tests passed.
#include <gtest/gtest.h>

#include <windows.h>

TEST(EndedMidway, EndsBeforeItsSummary) {
    ExitProcess(0);
}
