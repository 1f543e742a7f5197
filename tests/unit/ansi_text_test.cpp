// Text and paths on their way to a narrow API: converted without best fit,
// with the loss of a character told, and paths that name the same file
// through their short names.
#include "base/ansi_path.h"
#include "base/ansi_text.h"
#include "base/win_handles.h"
#include "launcher_driver.h"
#include "thread_locale.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace tavo::base;

namespace {

std::string Show(const std::wstring& text) { return testing::PrintToString(text); }

TEST(ToCodePage, NeverBestFitsAndTellsWhenACharacterWasLost) {
    struct Case {
        const wchar_t* text;
        unsigned codePage;
        const char* bytes;
        bool exact;
    } const cases[] = {
        {L"J\u00f6rg \u20ac", 1252, "J\xf6rg \x80", true},
        {L"\u0141ukasz", 1252, "?ukasz", false},        // best fit: Lukasz
        {L"\u0141ukasz", 1250, "\xa3ukasz", true},
        {L"a\uff0fb", 1252, "a?b", false},             // best fit: a/b
        {L"\uff02quoted\uff02", 1252, "?quoted?", false},  // best fit: "quoted"
        {L"\u03a9", 1252, "?", false},                 // best fit: O
        {L"\u00a5", 1252, "\xa5", true},
        {L"C:\\\u00a5", 932, "C:\\?", false},          // best fit: the backslash
        {L"\u4e2d\u6587", 932, "\x92\x86\x95\xb6", true},
        {L"x\xd800y", 1252, "x?y", false},             // an unpaired surrogate
        {L"?", 1252, "?", true},                       // the default character as written
        {L"\u0141\u4e2d", CP_UTF8, "\xc5\x81\xe4\xb8\xad", true},
        {L"", 1252, "", true},
    };
    for (const auto& c : cases) {
        const AnsiText ansi = ToCodePage(c.text, c.codePage);
        EXPECT_EQ(ansi.text, c.bytes) << Show(c.text) << " in " << c.codePage;
        EXPECT_EQ(ansi.exact, c.exact) << Show(c.text) << " in " << c.codePage;
    }
}

TEST(ToThreadAnsi, UsesTheThreadsCodePage) {
    const e2e::WesternThreadLocale locale;
    const AnsiText ansi = ToThreadAnsi(L"-Duser=J\u00f6rg \u0141");
    EXPECT_EQ(ansi.text, "-Duser=J\xf6rg ?");
    EXPECT_FALSE(ansi.exact);
    EXPECT_TRUE(ToThreadAnsi(L"-Duser=J\u00f6rg").exact);
}

std::wstring ShortName(const std::wstring& path) {
    std::wstring shortPath;
    unsigned long error = 0;
    EXPECT_TRUE(ShortPathName(path, shortPath, error)) << Show(path) << " error " << error;
    return shortPath.substr(shortPath.find_last_of(L'\\') + 1);
}

std::string Ansi(const std::wstring& text) {
    const AnsiText ansi = ToThreadAnsi(text);
    EXPECT_TRUE(ansi.exact) << Show(text);
    return ansi.text;
}

// Whether the narrow path, opened with the ANSI file functions, is the file
// of the wide one.
bool SameFile(const std::string& narrow, const std::wstring& wide) {
    const UniqueFile one(CreateFileA(narrow.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    const UniqueFile other(CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return one && other && GetFileInformationByHandle(one.Get(), &a) && GetFileInformationByHandle(other.Get(), &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

// The system's code page here is 1252: it lacks Ł, Ω and the fullwidth
// solidus, and holds ö.
class PathsToThreadAnsiTest : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* file : {L"\u0141ukasz\\Long Folder Name\\app.jar", L"a\uff0fb\\\u03a9mega\\b.jar",
                                    L"J\u00f6rg\\c.jar"})
            e2e::WriteTextFile(folder / file, L"x");
    }
    const e2e::WesternThreadLocale locale;
    const e2e::TempFolder folder;
};

TEST_F(PathsToThreadAnsiTest, ReplacesOnlyTheNamesTheCodePageLacksByTheirShortNames) {
    const std::wstring lukasz = folder / L"\u0141ukasz";
    const std::wstring slash = folder / L"a\uff0fb";
    struct Case {
        std::wstring path;
        std::string text;
    } const cases[] = {
        {lukasz + L"\\Long Folder Name\\app.jar",
         Ansi(folder.Path() + ShortName(lukasz) + L"\\Long Folder Name\\app.jar")},
        {slash + L"\\\u03a9mega\\b.jar",
         Ansi(folder.Path() + ShortName(slash) + L"\\" + ShortName(slash + L"\\\u03a9mega") + L"\\b.jar")},
        {L"\\\\?\\" + lukasz + L"\\Long Folder Name\\app.jar",
         Ansi(L"\\\\?\\" + folder.Path() + ShortName(lukasz) + L"\\Long Folder Name\\app.jar")},
        {folder / L"J\u00f6rg\\c.jar", Ansi(folder / L"J\u00f6rg\\c.jar")},
        {lukasz + L"\\", Ansi(folder.Path() + ShortName(lukasz) + L"\\")},
    };
    for (const Case& c : cases) {
        const AnsiPaths paths = PathsToThreadAnsi(c.path);
        EXPECT_EQ(paths.text, c.text) << Show(c.path);
        EXPECT_TRUE(SameFile(paths.text, c.path)) << Show(c.path);
        EXPECT_EQ(paths.unpassable, L"");
    }
}

// A class path: each entry on its own, the separators and empty entries
// kept; a relative entry lies in the current directory; a name that is not
// there goes with the default character, as it names nothing either way;
// the option's name before the paths stays as it is.
TEST_F(PathsToThreadAnsiTest, ListsConvertEntryByEntry) {
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
    const std::wstring absent = folder / L"\u0141none\\x.jar";
    const std::wstring name = L"-Dp=";
    const AnsiPaths paths =
        PathsToThreadAnsi(name + L"\u0141ukasz\\Long Folder Name;;" + absent + L";J\u00f6rg\\c.jar;", name.size());
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(paths.text, Ansi(name + ShortName(folder / L"\u0141ukasz") + L"\\Long Folder Name;;") +
                              Ansi(folder.Path()) + "?none\\x.jar;" + Ansi(L"J\u00f6rg\\c.jar;"));
    EXPECT_EQ(paths.unpassable, L"");
}

// Where a volume has no short names (8.3 names switched off), the lookup
// gives the long name back; a lookup may also fail for another reason. Such
// a path cannot be passed, and the first one is told.
TEST_F(PathsToThreadAnsiTest, APathWithoutAShortNameCannotBePassed) {
    const ShortPathLookup noShortNames = [](const std::wstring& path, std::wstring& shortPath, unsigned long& error) {
        shortPath = path;
        error = ERROR_SUCCESS;
        return true;
    };
    const ShortPathLookup denied = [](const std::wstring&, std::wstring&, unsigned long& error) {
        error = ERROR_ACCESS_DENIED;
        return false;
    };
    const std::wstring plain = folder / L"J\u00f6rg\\c.jar";
    const std::wstring lacking = folder / L"\u0141ukasz\\Long Folder Name\\app.jar";
    const std::wstring other = folder / L"a\uff0fb\\b.jar";
    for (const ShortPathLookup lookup : {noShortNames, denied}) {
        const AnsiPaths paths = PathsToThreadAnsi(plain + L";" + lacking + L";" + other, 0, lookup);
        EXPECT_EQ(paths.unpassable, folder / L"\u0141ukasz");
        EXPECT_EQ(paths.error, lookup == denied ? static_cast<unsigned long>(ERROR_ACCESS_DENIED) : 0ul);
        // A path that converts is never looked up.
        EXPECT_EQ(PathsToThreadAnsi(plain, 0, lookup).unpassable, L"");
    }
}

}  // namespace
