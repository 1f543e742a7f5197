#include "runtime/local_runtime.h"

#include "ini_fixture.h"
#include "launcher_driver.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavo::runtime;

namespace {

struct LocalCase {
    const char* name;
    std::vector<const wchar_t*> present;
    const wchar_t* expected;  // relative to the folder; nullptr: none
};

class FindRuntimeInTest : public testing::TestWithParam<LocalCase> {};

TEST_P(FindRuntimeInTest, TakesTheFolderThenItsJreFolder) {
    const LocalCase& c = GetParam();
    e2e::TempFolder folder;
    for (const wchar_t* file : c.present) e2e::WriteBinaryFile(folder / file, "");

    const std::wstring found = FindRuntimeIn(folder.Path());

    EXPECT_EQ(found, c.expected ? folder / c.expected : L"");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FindRuntimeInTest,
    testing::Values(LocalCase{"Folder", {L"bin\\java.dll"}, L""},
                    LocalCase{"JreFolder", {L"jre\\bin\\java.dll"}, L"jre\\"},
                    LocalCase{"FolderBeforeJreFolder", {L"jre\\bin\\java.dll", L"bin\\java.dll"}, L""},
                    LocalCase{"VmLibraryIsNoRuntime", {L"bin\\client\\jvm.dll", L"jre\\bin\\jvm.dll"}, nullptr},
                    LocalCase{"JavaDllElsewhere", {L"java.dll", L"jdk\\bin\\java.dll", L"jre\\java.dll"}, nullptr}),
    [](const testing::TestParamInfo<LocalCase>& info) { return info.param.name; });

// The executable's folder, not the current directory, is searched.
TEST(FindLocalRuntime, IgnoresTheCurrentDirectory) {
    const std::wstring exeFolder = std::wstring(testpaths::kBinDir) + L"\\";
    ASSERT_FALSE(e2e::FileExists(exeFolder + L"bin\\java.dll"));
    ASSERT_FALSE(e2e::FileExists(exeFolder + L"jre\\bin\\java.dll"));
    e2e::TempFolder current;
    e2e::WriteBinaryFile(current / L"bin\\java.dll", "");
    e2e::WriteBinaryFile(current / L"jre\\bin\\java.dll", "");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(current.Path().c_str()));

    const std::wstring found = FindLocalRuntime(OwnSettingsFile::ProgramPath());

    SetCurrentDirectoryW(previous);
    EXPECT_EQ(found, L"");
}

}  // namespace
