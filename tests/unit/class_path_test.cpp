#include "jvm/class_path.h"

#include "config/application_settings.h"
#include "config/layered_settings.h"
#include "config/settings_paths.h"
#include "ini_fixture.h"
#include "launcher_driver.h"
#include "text/paths/path_components.h"
#include "text/paths/path_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavo::text;
using namespace tavo::config;
using namespace tavo::jvm;

namespace {

using e2e::TempFolder;
using e2e::WriteTextFile;

std::string Show(const std::wstring& text) { return testing::PrintToString(text); }

// The entries of a class path text, sorted: matches come in the order of the
// directory search, which the tests do not fix. Every entry must end in ";".
std::vector<std::wstring> SortedEntries(const std::wstring& classPath) {
    EXPECT_TRUE(classPath.empty() || classPath.back() == L';') << Show(classPath);
    std::vector<std::wstring> entries;
    for (std::size_t start = 0; start < classPath.size();) {
        std::size_t end = classPath.find(L';', start);
        if (end == std::wstring::npos) end = classPath.size();
        entries.push_back(classPath.substr(start, end - start));
        start = end + 1;
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(IsAbsolutePath, WantsADriveOrANetworkPath) {
    for (const wchar_t* entry : {L"C:\\lib\\x.jar", L"c:x.jar", L"C:", L"\\\\server\\share\\x.jar", L"\\\\"}) {
        EXPECT_TRUE(IsAbsolutePath(entry)) << Show(entry);
    }
    for (const wchar_t* entry : {L"\\lib\\x.jar", L".\\lib\\x.jar", L"lib\\x.jar", L"C", L"\\", L""}) {
        EXPECT_FALSE(IsAbsolutePath(entry)) << Show(entry);
    }
}

// A launcher folder <temp>\App holding lib\a.jar and lib\b.jar.
class ClassPathFolder : public testing::Test {
protected:
    void SetUp() override {
        WriteTextFile(app_ + L"\\lib\\a.jar", L"a");
        WriteTextFile(app_ + L"\\lib\\b.jar", L"b");
    }

    TempFolder temp_;
    const std::wstring app_ = temp_ / L"App";  // no trailing backslash
};

TEST_F(ClassPathFolder, ResolvesEntriesAgainstTheDisk) {
    ScopedEnvironment appDir(L"TAVO_TEST_APPDIR", L"C:\\Apps\\Tool");
    const std::wstring lib = app_ + L"\\lib\\";
    struct Case {
        std::wstring value;
        std::vector<std::wstring> entries;  // sorted
    } const cases[] = {
        {L"\\lib\\*.jar", {lib + L"a.jar", lib + L"b.jar"}},
        {L"\\lib\\a.jar", {lib + L"a.jar"}},
        {L".\\lib\\*.jar", {app_ + L".\\lib\\a.jar", app_ + L".\\lib\\b.jar"}},
        // The folder itself matches.
        {L"\\lib", {app_ + L"\\lib"}},
        // Folders, "." and ".." are not filtered out.
        {L"\\lib\\*", {lib + L".", lib + L"..", lib + L"a.jar", lib + L"b.jar"}},
        {L"\\lib\\*.jar;\\lib\\a.jar", {lib + L"a.jar", lib + L"a.jar", lib + L"b.jar"}},
        // Nothing is put between the folder and the entry.
        {L"lib\\a.jar", {}},
        {L"\\lib\\c.jar", {}},
        {L"C:\\x.jar;\\y.jar", {L"C:\\x.jar"}},
        {L"\\\\server\\share\\x.jar", {L"\\\\server\\share\\x.jar"}},
        // Absolute with a wildcard: searched, and put into the entry's folder.
        {lib + L"*.jar", {lib + L"a.jar", lib + L"b.jar"}},
        // Absolute once expanded: kept without a search.
        {L"%TAVO_TEST_APPDIR%\\lib\\app.jar", {L"C:\\Apps\\Tool\\lib\\app.jar"}},
        {L"\\%TAVO_TEST_UNDEFINED%\\a.jar", {}},
        {L"\\missing\\*.jar", {}},
        {temp_ / L"missing\\*.jar", {}},
        {L"", {}},
        {L";;\\lib\\a.jar;", {lib + L"a.jar"}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> expected = c.entries;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(SortedEntries(ResolveClassPath(c.value, app_)), expected) << Show(c.value);
    }
}

TEST_F(ClassPathFolder, ListsWildcardMatchesInSearchOrderWithFolderAndSeparator) {
    std::wstring classPath = ResolveClassPath(L"\\lib\\*.jar", app_);
    const std::wstring a = app_ + L"\\lib\\a.jar;", b = app_ + L"\\lib\\b.jar;";
    EXPECT_TRUE(classPath == a + b || classPath == b + a) << Show(classPath);
}

// A settings file with a "Class Path" and an "Embedded Jar" value.
std::wstring AssembledFromSettings(const TempFolder& temp, const std::wstring& classPath,
                                   const std::wstring& embeddedJar) {
    const std::wstring ini = temp / L"settings.ini";
    WriteTextFile(ini, L"[Class Path]\r\nClass Path=" + classPath + L"\r\n[Application]\r\nEmbedded Jar=" +
                           embeddedJar + L"\r\n");
    LayeredSettings reader(ini);
    return AssembleClassPath(ReadClassPathSettings(reader), OwnSettingsFile::ProgramPath());
}

TEST(AssembleClassPath, ResolvesAgainstTheLauncherAndPutsAnEmbeddedJarFirst) {
    const std::wstring launcher = OwnSettingsFile::ProgramPath();
    const std::wstring self = L"\\" + FileNameOf(launcher);

    TempFolder temp;
    struct Case {
        std::wstring classPath, embeddedJar, result;
    } const cases[] = {
        {L"", L"yes", launcher + L";"},
        {L"", L"YES", launcher + L";"},
        {L"", L"no", L""},
        {L"", L"", L""},
        {L"\\no-such-file.jar", L"", L""},
        {self, L"", launcher + L";"},
        {L"C:\\x.jar", L"Yes", launcher + L";C:\\x.jar;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssembledFromSettings(temp, c.classPath, c.embeddedJar), c.result)
            << Show(c.classPath) << " embedded " << Show(c.embeddedJar);
    }
}

}  // namespace
