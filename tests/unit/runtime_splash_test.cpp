#include "splash/runtime_splash.h"
#include "splash/splash_screen.h"

#include "launcher_driver.h"

#include <gtest/gtest.h>

#include <string>

using namespace tavo::splash;

namespace {

struct LibraryCase {
    const char* name;
    const wchar_t* vmLibrary;  // below the folder; a leading '|' means as written
    const wchar_t* present;    // below the folder; nullptr: nothing
    const wchar_t* expected;   // below the folder; nullptr: not found
};

class FindRuntimeSplashLibraryTest : public testing::TestWithParam<LibraryCase> {};

TEST_P(FindRuntimeSplashLibraryTest, LooksTwoLevelsAboveTheVmLibrary) {
    const LibraryCase& c = GetParam();
    e2e::TempFolder folder;
    if (c.present) e2e::WriteBinaryFile(folder / c.present, "");
    const std::wstring vmLibrary = c.vmLibrary[0] == L'|' ? std::wstring(c.vmLibrary + 1) : folder / c.vmLibrary;
    EXPECT_EQ(FindRuntimeSplashLibrary(vmLibrary), c.expected ? folder / c.expected : L"");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FindRuntimeSplashLibraryTest,
    testing::Values(
        LibraryCase{"Bin", L"bin\\client\\jvm.dll", L"bin\\splashscreen.dll", L"bin\\splashscreen.dll"},
        LibraryCase{"Missing", L"bin\\server\\jvm.dll", L"bin\\server\\splashscreen.dll", nullptr},
        // A rest that ends in a slash gets no backslash.
        LibraryCase{"SlashKept", L"bin/\\client\\jvm.dll", L"bin\\splashscreen.dll", L"bin/splashscreen.dll"},
        LibraryCase{"NoBackslash", L"|jvm.dll", nullptr, nullptr},
        LibraryCase{"NothingLeft", L"|\\client\\jvm.dll", nullptr, nullptr}),
    [](const testing::TestParamInfo<LibraryCase>& info) { return info.param.name; });

int firstCalls = 0;
int secondCalls = 0;
void __cdecl FirstClose() { ++firstCalls; }
void __cdecl SecondClose() { ++secondCalls; }

// A library's close entry point is called once: when another library's
// replaces it, when it is closed, or when the holder goes.
TEST(RuntimeSplashCloseTest, CallsEachHeldEntryPointOnce) {
    firstCalls = secondCalls = 0;
    {
        RuntimeSplashClose holder;
        holder.Hold(FirstClose);
        holder.Hold(FirstClose);
        EXPECT_EQ(firstCalls, 0);
        holder.Hold(SecondClose);
        EXPECT_EQ(firstCalls, 1);
        holder.Hold(nullptr);
        EXPECT_EQ(secondCalls, 1);
        holder.Hold(FirstClose);
        holder.Close();
        holder.Close();
        EXPECT_EQ(firstCalls, 2);
        holder.Hold(SecondClose);
    }
    EXPECT_EQ(secondCalls, 2);
    EXPECT_EQ(firstCalls, 2);
}

}  // namespace
