// The folders of an output file: how its path divides, and which folders are
// made on disk.
#include "output/parent_directories.h"
#include "text/paths/path_components.h"

#include "launcher_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavo::text;
using namespace tavo::output;

namespace {

using e2e::FileExists;
using e2e::TempFolder;

struct SplitCase {
    const char* name;
    std::wstring path;
    std::vector<std::wstring> parts;
};

class SplitPathComponentsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathComponentsTest, GivesTheRootAndTheNamesBelowIt) {
    EXPECT_EQ(SplitPathComponents(GetParam().path), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPathComponentsTest,
    testing::Values(
        SplitCase{"Drive", L"C:\\a\\b\\c.log", {L"C:", L"a", L"b", L"c.log"}},
        SplitCase{"Network", L"\\\\server\\share\\logs\\x.log", {L"\\\\server", L"share", L"logs", L"x.log"}},
        SplitCase{"ServerOnly", L"\\\\server", {L"\\\\server"}},
        SplitCase{"LongPathPrefix", L"\\\\?\\C:\\a\\b.log", {L"\\\\?\\C:", L"a", L"b.log"}},
        SplitCase{"LongNetworkPath", L"\\\\?\\UNC\\server\\share\\x.log", {L"\\\\?\\UNC", L"server", L"share", L"x.log"}},
        SplitCase{"Relative", L"logs\\run\\x.log", {L"logs", L"run", L"x.log"}},
        SplitCase{"FromTheDriveRoot", L"\\logs\\x.log", {L"", L"logs", L"x.log"}},
        SplitCase{"DoubledBackslash", L"C:\\a\\\\b\\x.log", {L"C:", L"a", L"", L"b", L"x.log"}},
        SplitCase{"TrailingBackslash", L"C:\\logs\\", {L"C:", L"logs"}},
        SplitCase{"NameOnly", L"x.log", {L"x.log"}},
        // A date picture such as %dd/MM/yyyy% writes slashes, which Windows
        // separates at as well; behind the long-path prefix it does not.
        SplitCase{"Slashes", L"C:\\logs\\02/03/2024.log", {L"C:", L"logs", L"02", L"03", L"2024.log"}},
        SplitCase{"SlashAfterTheDrive", L"C:/logs/x.log", {L"C:", L"logs", L"x.log"}},
        SplitCase{"SlashesOfANetworkPath", L"\\\\server\\share/logs/x.log",
                  {L"\\\\server", L"share", L"logs", L"x.log"}},
        SplitCase{"SlashBehindTheLongPathPrefix", L"\\\\?\\C:\\a/b\\x.log", {L"\\\\?\\C:", L"a/b", L"x.log"}},
        SplitCase{"Empty", L"", {L""}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CreateParentDirectoriesTest, CreatesEveryMissingFolderButNotTheFile) {
    TempFolder temp;
    EXPECT_EQ(CreateParentDirectories(temp / L"a\\b\\c\\x.log"), 0u);
    EXPECT_TRUE(IsFolder(temp / L"a\\b\\c"));
    EXPECT_FALSE(FileExists(temp / L"a\\b\\c\\x.log"));

    // Existing levels are passed over.
    EXPECT_EQ(CreateParentDirectories(temp / L"a\\d\\x.log"), 0u);
    EXPECT_TRUE(IsFolder(temp / L"a\\d"));
    // So is a path with a doubled backslash.
    EXPECT_EQ(CreateParentDirectories(temp / L"a\\\\e\\x.log"), 0u);
    EXPECT_TRUE(IsFolder(temp / L"a\\e"));
    // Slashes separate folders as backslashes do.
    EXPECT_EQ(CreateParentDirectories(temp / L"f/02/03\\x.log"), 0u);
    EXPECT_TRUE(IsFolder(temp / L"f\\02\\03"));
}

TEST(CreateParentDirectoriesTest, RootAndFileAloneNeedNoFolder) {
    // No drive Q: exists; a folder below it could not be made.
    EXPECT_EQ(CreateParentDirectories(L"Q:\\x.log"), 0u);
    EXPECT_NE(CreateParentDirectories(L"Q:\\logs\\x.log"), 0u);
    EXPECT_EQ(CreateParentDirectories(L""), 0u);
    EXPECT_EQ(CreateParentDirectories(L"x.log"), 0u);
}

TEST(CreateParentDirectoriesTest, AFailureRemovesTheEmptyLevelItMadeJustAbove) {
    TempFolder temp;
    const unsigned long error = CreateParentDirectories(temp / L"made\\bad<name\\x.log");
    EXPECT_NE(error, 0u);
    EXPECT_NE(error, static_cast<unsigned long>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(FileExists(temp / L"made"));

    // A folder that was there before stays.
    ASSERT_TRUE(CreateDirectoryW((temp / L"kept").c_str(), nullptr));
    EXPECT_EQ(CreateParentDirectories(temp / L"kept\\bad<name\\x.log"), error);
    EXPECT_TRUE(IsFolder(temp / L"kept"));
}

TEST(CreateParentDirectoriesTest, ARelativePathStartsFromAnExistingFirstFolder) {
    TempFolder temp;
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(temp.Path().c_str()));
    // The first name is the root: never made, so nothing below it either.
    EXPECT_EQ(CreateParentDirectories(L"logs\\run\\x.log"), static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(FileExists(temp / L"logs"));
    CreateDirectoryW((temp / L"logs").c_str(), nullptr);
    EXPECT_EQ(CreateParentDirectories(L"logs\\run\\x.log"), 0u);
    SetCurrentDirectoryW(previous);
    EXPECT_TRUE(IsFolder(temp / L"logs\\run"));
}

TEST(CreateParentDirectoriesTest, LongPathsWithThePrefixAreCreatedAndRemoved) {
    TempFolder temp;
    const std::wstring level(60, L'n');
    std::vector<std::wstring> folders;
    std::wstring path = L"\\\\?\\" + temp.Path().substr(0, temp.Path().size() - 1);
    for (int i = 0; i < 5; ++i) folders.push_back(path += L"\\" + level + std::to_wstring(i));
    ASSERT_GE(path.size(), 300u);
    EXPECT_EQ(CreateParentDirectories(path + L"\\x.log"), 0u);
    EXPECT_TRUE(IsFolder(path));
    // Removed deepest first, each from its path without the prefix: the long
    // ones get it put in front.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        EXPECT_EQ(RemoveEmptyDirectory(it->substr(4)), 0u) << it->size();
    }
    EXPECT_FALSE(FileExists(folders.front()));
}

}  // namespace
