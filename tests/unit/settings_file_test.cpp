#include "config/layered_settings.h"
#include "config/settings_file.h"
#include "config/settings_paths.h"
#include "ini_fixture.h"
#include "launcher_driver.h"
#include "text/settings/builtin_settings.h"
#include "text/paths/path_rules.h"

#include <gtest/gtest.h>

using namespace tavo::text;
using namespace tavo::config;

namespace {

TEST(SettingsFileTest, ReadsLongValuesWhole) {
    e2e::TempFolder folder;
    for (size_t length : {254u, 255u, 256u, 300u, 1100u}) {
        const std::wstring value(length, L'v');
        e2e::WriteTextFile(folder / L"long.ini", L"[S]\r\nK=" + value + L"\r\n");
        EXPECT_EQ(SettingsFile(folder / L"long.ini").GetString(L"S", L"K"), value) << length;
    }
}

TEST(SettingsFileTest, ReadsWritesAndListsSections) {
    e2e::TempFolder folder;
    SettingsFile file(folder / L"s.ini");
    EXPECT_EQ(file.GetString(L"Missing", L"Key"), L"");
    std::vector<std::wstring> names = {L"stale"};
    file.GetSectionNames(names);
    EXPECT_TRUE(names.empty());

    EXPECT_TRUE(file.WriteString(L"Zeta", L"A", L"1"));
    EXPECT_TRUE(file.WriteString(L"Alpha", L"B", L"  \"quoted value\"  "));
    EXPECT_EQ(file.GetString(L"zeta", L"a"), L"1");  // names ignore letter case
    EXPECT_EQ(file.GetString(L"Alpha", L"B"), L"quoted value");
    file.GetSectionNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Zeta", L"Alpha"}));

    unsigned char header[4] = {9, 9, 9, 9};
    EXPECT_EQ(file.ReadHeader(header), 0u);
    EXPECT_EQ(header[0], '[');
    file.DeleteSettingsFile();
    EXPECT_FALSE(e2e::FileExists(file.Path()));
    EXPECT_NE(file.ReadHeader(header), 0u);
}

TEST(SettingsFileTest, ListsManySectionNames) {
    e2e::TempFolder folder;
    std::wstring text;
    std::vector<std::wstring> expected;
    for (int i = 0; i < 60; ++i) {
        expected.push_back(L"Section number " + std::to_wstring(i));
        text += L"[" + expected.back() + L"]\r\nk=v\r\n";
    }
    e2e::WriteTextFile(folder / L"many.ini", text);
    std::vector<std::wstring> names;
    SettingsFile(folder / L"many.ini").GetSectionNames(names);
    EXPECT_EQ(names, expected);
}

TEST(BuiltInSettingsTest, ParsesSectionsAndTrimmedPairs) {
    BuiltInSettings settings;
    settings.Parse(L"\xFEFF[First]\r\nkey = value \r\n\r\nnoequals\r\n[ Second ]\r\n x=1=2\r\n\t[Third]  \r\na=\r\n");
    std::vector<std::wstring> names;
    settings.GetSectionNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"First", L" Second ", L"Third"}));
    EXPECT_EQ(settings.GetString(L"First", L"key"), L"value");
    EXPECT_EQ(settings.GetString(L" Second ", L"x"), L"1=2");
    EXPECT_EQ(settings.GetString(L"second", L"x"), L"");  // exact names
    std::wstring out = L"unchanged";
    settings.GetString(L"First", L"missing", out);
    EXPECT_EQ(out, L"unchanged");
    settings.GetString(L"Third", L"a", out);
    EXPECT_EQ(out, L"");
}

TEST(BuiltInSettingsTest, IgnoresPairsBeforeAnySectionAndTakesFirstMatch) {
    BuiltInSettings settings;
    settings.Parse(L"k=before\r\n[S]\r\nk=first\r\n[S]\r\nk=second\r\n");
    EXPECT_EQ(settings.GetString(L"S", L"k"), L"first");
    EXPECT_TRUE(settings.WriteString(L"S", L"k", L"written"));
    EXPECT_TRUE(settings.WriteString(L"New", L"n", L"1"));
    EXPECT_EQ(settings.GetString(L"S", L"k"), L"first");
    EXPECT_EQ(settings.GetString(L"New", L"n"), L"1");
    unsigned char header[4] = {1, 2, 3, 4};
    EXPECT_EQ(settings.ReadHeader(header), 1u);
    EXPECT_EQ(header[0] | header[1] | header[2] | header[3], 0);
    settings.Parse(L"");
    std::vector<std::wstring> names;
    settings.GetSectionNames(names);
    EXPECT_TRUE(names.empty());
}

struct LayerCase {
    const wchar_t* file;
    const wchar_t* builtIn;
    const wchar_t* value;
};

class LayeredSettingsTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayeredSettingsTest, CombinesBuiltInFileAndPlusSection) {
    e2e::TempFolder folder;
    e2e::WriteTextFile(folder / L"app.ini", GetParam().file);
    LayeredSettings settings(folder / L"app.ini", GetParam().builtIn);
    EXPECT_EQ(settings.GetString(L"Application", L"Failure Check"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayeredSettingsTest,
    ::testing::Values(
        LayerCase{L"[Application]\r\nFailure Check=Yes\r\n[Application+]\r\nFailure Check=No\r\n", L"", L"Yes"},
        LayerCase{L"[Application+]\r\nFailure Check=No\r\n", L"", L" No"},
        LayerCase{L"[Application+]\r\nFailure Check=Yes\r\n", L"", L" Yes"},
        LayerCase{L"[APPLICATION+]\r\nfailure check=x\r\n", L"", L" x"},
        LayerCase{L"[Other+]\r\nFailure Check=x\r\n[Application++]\r\nFailure Check=y\r\n", L"", L""},
        LayerCase{L"[Application+]\r\nFailure Check=b\r\n", L"[Application]\r\nFailure Check=a\r\n", L"a b"},
        LayerCase{L"[Application+]\r\nFailure Check=\" b\"\r\n", L"[Application]\r\nFailure Check=a\r\n", L"a b"},
        LayerCase{L"[Application]\r\nFailure Check=file\r\n", L"[Application]\r\nFailure Check=built\r\n", L"file"},
        LayerCase{L"", L"[Application]\r\nFailure Check=built\r\n", L"built"},
        LayerCase{L"", L"", L""}));

TEST(PathRulesTest, SettingsFileBesideTheExecutable) {
    std::wstring path;
    EXPECT_TRUE(SiblingIniPath(L"C:\\Apps\\Tool\\launcher.exe", path));
    EXPECT_EQ(path, L"C:\\Apps\\Tool\\launcher.ini");
    EXPECT_TRUE(SiblingIniPath(L"C:\\my.dir\\launcher", path));
    EXPECT_EQ(path, L"C:\\my.ini");
    EXPECT_FALSE(SiblingIniPath(L"C:\\dir\\launcher", path));
    EXPECT_EQ(path, L"");
}

TEST(PathRulesTest, PerUserSettingsFile) {
    EXPECT_EQ(UserSettingsPathIn(L"C:\\Users\\u\\AppData\\Roaming", L"C:\\Apps\\Tool\\launcher.exe", L"Tool: Pro",
                                 L"{1234}"),
              L"C:\\Users\\u\\AppData\\Roaming\\Tool Pro\\{1234}\\launcher.ini");
    EXPECT_EQ(UserSettingsPathIn(L"C:\\A", L"C:\\x\\launcher.exe", L"a\\b?c\"d|e>f<g:h/i*j", L"k:*?"),
              L"C:\\A\\abcdefghij\\k:*?\\launcher.ini");
    EXPECT_EQ(UserSettingsPathIn(L"C:\\A", L"launcher", L"", L""), L"C:\\A\\\\\\launcher.ini");
    EXPECT_EQ(UserSettingsPathIn(L"", L"C:\\x\\my.tool.exe", L"P", L"C"), L"\\P\\C\\my.tool.ini");
}

TEST(PathRulesTest, RelativePathsLieBelowTheFolder) {
    struct Case {
        const wchar_t* path;
        const wchar_t* resolved;
    } const cases[] = {
        {L"launcher64.exe", L"C:\\App\\launcher64.exe"},
        {L"x64\\launcher64.exe", L"C:\\App\\x64\\launcher64.exe"},
        {L"..\\x64\\launcher64.exe", L"C:\\App\\..\\x64\\launcher64.exe"},
        {L".\\launcher64.exe", L"C:\\App\\.\\launcher64.exe"},
        {L"D:\\x64\\launcher64.exe", L"D:\\x64\\launcher64.exe"},
        {L"d:launcher64.exe", L"d:launcher64.exe"},
        {L"\\\\server\\share\\launcher64.exe", L"\\\\server\\share\\launcher64.exe"},
        {L"\\x64\\launcher64.exe", L"\\x64\\launcher64.exe"},
        {L"/x64/launcher64.exe", L"/x64/launcher64.exe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveAgainstFolder(L"C:\\App\\", c.path), c.resolved) << testing::PrintToString(std::wstring(c.path));
    }
}

// The pair of the running executable's kind: only between .exe and .com, in
// any letter case, and only the extension changes.
TEST(PathRulesTest, ThePairOfTheOwnKindSwapsOnlyExeAndCom) {
    struct Case {
        const wchar_t* pair;
        const wchar_t* executable;
        const wchar_t* ownKind;  // empty: none to look for
    } const cases[] = {
        {L"C:\\App\\Tool64.exe", L"C:\\App\\Tool.com", L"C:\\App\\Tool64.com"},
        {L"C:\\App\\Tool64.com", L"C:\\App\\Tool.exe", L"C:\\App\\Tool64.exe"},
        {L"C:\\App\\Tool64.EXE", L"C:\\App\\Tool.Com", L"C:\\App\\Tool64.Com"},
        {L"C:\\App\\x64.exe\\Tool64.exe", L"C:\\App\\Tool.com", L"C:\\App\\x64.exe\\Tool64.com"},
        // Already the own kind, or not one of the two.
        {L"C:\\App\\Tool64.exe", L"C:\\App\\Tool.exe", L""},
        {L"C:\\App\\Tool64.com", L"C:\\App\\Tool.COM", L""},
        {L"C:\\App\\Tool64.bat", L"C:\\App\\Tool.com", L""},
        {L"C:\\App\\Tool64", L"C:\\App\\Tool.com", L""},
        {L"C:\\App.exe\\Tool64", L"C:\\App\\Tool.com", L""},
        {L"C:\\App\\Tool64.exe", L"C:\\App\\Tool.scr", L""},
        {L"C:\\App\\Tool64.exe.bak", L"C:\\App\\Tool.com", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PairOfOwnKindPath(c.pair, c.executable), c.ownKind)
            << testing::PrintToString(std::wstring(c.pair)) << " from " << testing::PrintToString(std::wstring(c.executable));
    }
}

TEST(SettingsPathsTest, UserSettingsPathUsesAppDataAndCreatesTwoLevels) {
    e2e::TempFolder folder;
    const std::wstring appData = folder.Path().substr(0, folder.Path().size() - 1);
    ScopedEnvironment environment(L"APPDATA", appData);
    const std::wstring expected = appData + L"\\Tool Pro\\{1}\\launcher.ini";
    EXPECT_EQ(UserSettingsPath(L"C:\\Apps\\launcher.exe", L"Tool: Pro", L"{1}", false), expected);
    EXPECT_FALSE(e2e::FileExists(appData + L"\\Tool Pro"));
    EXPECT_EQ(UserSettingsPath(L"C:\\Apps\\launcher.exe", L"Tool: Pro", L"{1}", true), expected);
    EXPECT_TRUE(e2e::FileExists(appData + L"\\Tool Pro\\{1}"));
}

TEST(SettingsPathsTest, TooLongAppDataCountsAsEmpty) {
    ScopedEnvironment environment(L"APPDATA", std::wstring(300, L'a'));
    EXPECT_EQ(UserSettingsPath(L"C:\\x\\launcher.exe", L"P", L"C", false), L"\\P\\C\\launcher.ini");
}

TEST(SettingsPathsTest, PathsOfTheRunningProgram) {
    const std::wstring program = OwnSettingsFile::ProgramPath();
    std::wstring path;
    ASSERT_TRUE(ModulePath(path));
    EXPECT_EQ(path, program);
    EXPECT_EQ(ExecutableFolder(program), program.substr(0, program.rfind(L'\\') + 1));
    EXPECT_EQ(ExecutableFolderNoSlash(program), program.substr(0, program.rfind(L'\\')));
    ASSERT_TRUE(MainSettingsPath(program, path));
    EXPECT_EQ(path, program.substr(0, program.size() - 3) + L"ini");
    EXPECT_TRUE(PairSettingsPath(L"C:\\App\\launcher64.exe", path));
    EXPECT_EQ(path, L"C:\\App\\launcher64.ini");
    EXPECT_FALSE(PairSettingsPath(L"", path));
}

}  // namespace
