// The settings reader answers every key from one read of its section; these
// files hold the forms where that could part from the single-key read of the
// Windows INI functions, which is the reference here.
#include "config/layered_settings.h"
#include "config/settings_file.h"
#include "launcher_driver.h"
#include "profile_oracle.h"
#include "text/settings/section_lines.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace tavo::text;
using namespace tavo::config;

namespace {

std::string Utf16(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

struct FileCase {
    const char* name;
    std::string bytes;
};

std::vector<FileCase> Files() {
    const std::wstring long255(255, L'x'), long256(256, L'y'), long300(300, L'z'), long40k(40000, L'w');
    return {
        {"case rules", Narrow(L"[application]\r\nfailure check=Yes\r\nCMD=-a\r\n[CLASS PATH]\r\nclass path=a.jar\r\n")},
        {"blanks", Narrow(L"  [Application]  \r\n\t Cmd \t=\t  spaced value \t \r\nError File=\r\n"
                          L"Output File   =   \r\n")},
        {"quotes", Narrow(L"[Application]\r\nCmd=\"quoted\"\r\nError File='single'\r\nOutput File=\"\"\r\n"
                          L"Output Append=\"\r\nError Append=\"open\r\nPair Product=\"mixed'\r\n"
                          L"Single Instance= \"in blanks\" \r\nFailure Check=\"a\"b\"\r\n")},
        {"duplicate keys", Narrow(L"[Application]\r\nCmd=first\r\ncmd=second\r\nCmd=\r\n")},
        {"duplicate sections", Narrow(L"[Application]\r\nCmd=first\r\n[Display]\r\nSplash Screen=s.png\r\n"
                                      L"[APPLICATION]\r\nCmd=second\r\nError File=only in the second\r\n")},
        {"comments", Narrow(L"; [Application]\r\n[Application]\r\n;Cmd=commented\r\nCmd=real\r\n"
                            L"; Error File=x\r\n#Output File=hash\r\nOutput Append=yes ; not a comment\r\n")},
        {"lines without equals", Narrow(L"[Application]\r\nCmd\r\nCmd=after a bare line\r\nError File=e\r\n"
                                        L"Error File\r\nnonsense line\r\n[Broken section\r\nOutput File=o\r\n")},
        {"empty values and names", Narrow(L"[Application]\r\n=nameless\r\nCmd=\r\nError File==x=y\r\n")},
        {"long values", Narrow(L"[Application]\r\nCmd=" + long255 + L"\r\nError File=" + long256 +
                               L"\r\nOutput File=\"" + long300 + L"\"\r\n[Class Path]\r\nClass Path=" + long40k +
                               L"\r\n")},
        {"line ends", "[Application]\nCmd=lf only\r\r\nError File=cr cr lf\r\n[Display]\rSplash Screen=cr\r\n"},
        {"keys before any section", Narrow(L"Cmd=stray\r\n[Application]\r\nError File=e\r\n")},
        {"ANSI beyond ASCII", "[Application]\r\nCmd=J\xF6rg \xE9t\xE9\r\nEr\xF6r File=x\r\n"},
        {"UTF-16 with BOM",
         Utf16(L"[Application]\r\nCmd=\u4e2d\u6587 J\u00f6rg\r\n\u00c4pp=umlaut\r\n"
               L"[Java Runtime Environment]\r\nMain Class=com.example.\u00c9l\u00e8ve\r\n")},
        // A name outside ASCII that folds onto a key (the Kelvin sign is a
        // capital K to the Windows case rules) comes before the key itself.
        {"names folding onto keys",
         Utf16(L"[Application]\r\n\u212Amd=\u212A\r\nS\u0130ngle Instance=dotted\r\n\u00C9rror File=accent\r\n"
               L"Cmd=ascii\r\nSingle Instance=yes\r\nError File=e\r\n"
               L"[Display]\r\nSplash Scre\u212Bn=none\r\nSplash Screen=p.png\r\n")},
        // Section names that the Windows case rules may fold onto the
        // launcher's (a dotted capital I is an i to them), beside sections
        // the file lacks.
        {"section names folding onto sections",
         Utf16(L"[Appl\u0130cation]\r\nCmd=dotted\r\n[D\u0130splay]\r\nSplash Screen=d.png\r\n"
               L"[Class Path+]\r\nClass Path=b.jar\r\n[Appl\u00cdcation+]\r\nCmd=accent\r\n")},
        // A quoted value asked of Windows on its own (a name beyond ASCII of
        // the key's length comes first) whose inner text is one short of the
        // growing read's buffer: the buffer is then exactly full.
        {"quoted values filling the single-key read's buffer",
         Utf16(L"[Application]\r\n\u00C7md=x\r\nCmd=\"" + std::wstring(255, L'c') + L"\"\r\n\u00C9rror File=x\r\n"
               L"Error File='" + std::wstring(511, L'e') + L"'\r\n\u00D6utput File=x\r\nOutput File=\"" +
               std::wstring(254, L'o') + L"\"\r\n")},
        {"empty file", ""},
    };
}


TEST(SettingsSectionReadTest, EveryKeyReadsAsTheSingleKeyReadGivesIt) {
    e2e::TempFolder folder;
    for (const FileCase& file : Files()) {
        const std::wstring path = folder / L"settings.ini";
        e2e::WriteBinaryFile(path, file.bytes);
        SettingsFile shared(path);  // one reader for every question, as in a start
        // One that knows the section names first, and so skips the sections
        // the file lacks, as the launcher's main reader does.
        SettingsFile named(path);
        std::vector<std::wstring> names;
        named.GetSectionNames(names);
        for (const auto& [section, key] : ProfileQuestions(path)) {
            const std::wstring expected = ProfileString(path, section, key);
            EXPECT_EQ(shared.GetString(section, key), expected) << file.name << ": [" << section << "] " << key;
            EXPECT_EQ(named.GetString(section, key), expected)
                << file.name << ", names read first: [" << section << "] " << key;
            EXPECT_EQ(SettingsFile(path).GetString(section, key), expected)
                << file.name << ", fresh reader: [" << section << "] " << key;
        }
    }
}

// Wine folds no name outside ASCII onto an ASCII one, so the file cases
// above cannot show a name that Windows folds (a dotted capital I, the
// Kelvin sign) being skipped: the rule is checked here.
TEST(SettingsSectionReadTest, OnlyASectionNoListedNameCanBeIsSkipped) {
    // The names as the names read hands them over, each ending in a null.
    const struct {
        std::wstring names;
        bool mayBeListed;
    } cases[] = {
        {std::wstring(), false},
        {std::wstring(L"Application\0Display\0", 20), true},
        {std::wstring(L"APPLICATION\0", 12), true},
        {std::wstring(L"Application+\0Applicatio\0Class Path\0", 35), false},
        {std::wstring(L"Appl\u0130cation\0", 12), true},   // same length, outside ASCII: Windows decides
        {std::wstring(L"Appl\u0130cations\0", 13), false},  // folding keeps the length
        {std::wstring(L"\u212Aey\0Display\0", 12), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SectionMayBeListed(c.names, L"Application"), c.mayBeListed) << c.names.c_str();
    }
}

// A look-up takes time in proportion to the section's text, also when no
// line has a "=": 50 000 such lines once took seconds for every key (each
// line's search for "=" ran over the rest of the section), where one pass
// over them takes well under a millisecond.
TEST(SettingsSectionReadTest, ALookUpGrowsWithTheSectionNotItsSquare) {
    std::wstring lines;
    for (int i = 0; i < 50000; ++i) lines.append(L"bare line ").append(std::to_wstring(i)) += L'\0';
    const std::wstring last = lines + std::wstring(L"Cmd=found\0", 10);
    std::wstring value;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FindSectionValue(lines, L"Cmd", value), SectionLookup::Missing);
    EXPECT_EQ(FindSectionValue(last, L"Cmd", value), SectionLookup::Found);
    EXPECT_EQ(value, L"found");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 500);
}

// Once the names were read, a section the file lacked is not asked for: a
// change of the file behind the reader's back shows where it reads.
TEST(SettingsSectionReadTest, SectionsTheNamesLackAreNotRead) {
    e2e::TempFolder folder;
    const std::wstring path = folder / L"names.ini";
    e2e::WriteBinaryFile(path, "[Application]\r\nCmd=before\r\n");
    SettingsFile file(path);
    std::vector<std::wstring> names;
    file.GetSectionNames(names);
    e2e::WriteBinaryFile(path, "[Application]\r\nCmd=after\r\n[Display]\r\nSplash Screen=s.png\r\n");
    EXPECT_EQ(file.GetString(L"Display", L"Splash Screen"), L"");
    EXPECT_EQ(file.GetString(L"Application", L"Cmd"), L"after");
    EXPECT_EQ(SettingsFile(path).GetString(L"Display", L"Splash Screen"), L"s.png");
}

TEST(SettingsSectionReadTest, MissingFileReadsEmpty) {
    e2e::TempFolder folder;
    SettingsFile file(folder / L"absent.ini");
    EXPECT_EQ(file.GetString(L"Application", L"Cmd"), L"");
    EXPECT_EQ(file.GetString(L"Class Path", L"Class Path"), L"");
}

// A write goes to the file and the next read of the same reader sees it,
// whatever letter case the writer used for the section.
TEST(SettingsSectionReadTest, ReadsAfterAWriteSeeTheWrite) {
    e2e::TempFolder folder;
    const std::wstring path = folder / L"w.ini";
    e2e::WriteBinaryFile(path, "[Java Runtime Environment]\r\nJRE Path=C:\\old\r\nMain Class=a.B\r\n");
    SettingsFile file(path);
    EXPECT_EQ(file.GetString(L"Java Runtime Environment", L"JRE Path"), L"C:\\old");
    ASSERT_TRUE(file.WriteString(L"java runtime environment", L"JRE Path", L"C:\\new"));
    EXPECT_EQ(file.GetString(L"Java Runtime Environment", L"JRE Path"), L"C:\\new");
    EXPECT_EQ(file.GetString(L"Java Runtime Environment", L"Main Class"), L"a.B");
    EXPECT_EQ(ProfileString(path, L"Java Runtime Environment", L"JRE Path"), L"C:\\new");

    // A write into a section the file did not have when its names were read.
    std::vector<std::wstring> names;
    file.GetSectionNames(names);
    EXPECT_EQ(file.GetString(L"Application", L"Cmd"), L"");
    ASSERT_TRUE(file.WriteString(L"Application", L"Cmd", L"-new"));
    EXPECT_EQ(file.GetString(L"Application", L"Cmd"), L"-new");
}

// The layered reader takes the plain and the "+" sections from the same reads.
TEST(SettingsSectionReadTest, PlusSectionsExtendFromTheirOwnRead) {
    e2e::TempFolder folder;
    const std::wstring path = folder / L"plus.ini";
    e2e::WriteBinaryFile(path,
                         "[Application+]\r\nCmd=extra\r\nError File= spaced\r\n[Application]\r\nFailure Check=Yes\r\n"
                         "[application+]\r\nOutput File=second plus section\r\n[Application+]\r\nFailure Check=No\r\n");
    LayeredSettings reader(path, L"");
    EXPECT_EQ(reader.GetString(L"Application", L"Cmd"), L" extra");
    EXPECT_EQ(reader.GetString(L"Application", L"Error File"), L" spaced");
    EXPECT_EQ(reader.GetString(L"Application", L"Failure Check"), L"Yes");
    EXPECT_EQ(reader.GetString(L"Application", L"Output File"), ProfileString(path, L"Application+", L"Output File"));
}

}  // namespace
