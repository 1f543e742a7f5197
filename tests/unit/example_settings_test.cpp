// The example settings file shipped with the launcher (release/launcher.ini)
// against the launcher's own readers: it names every key the sources read,
// only keys the settings reference documents, explains each one, and its active lines
// are the placeholders a vendor fills in.
#include "config/application_settings.h"
#include "config/launcher_settings.h"
#include "config/layered_settings.h"
#include "config/settings_paths.h"
#include "config/settings_file.h"
#include "ini_fixture.h"
#include "launcher_driver.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace tavo::config;

namespace {

using Key = std::pair<std::wstring, std::wstring>;  // section, key

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::wstring ExamplePath() { return std::wstring(testpaths::kSourceDir) + L"\\release\\launcher.ini"; }

// Every .cpp and .h file below a folder, read whole.
void ReadSources(const std::wstring& folder, std::vector<std::string>& texts) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << folder;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ReadSources(folder + L"\\" + name, texts);
        } else if (name.size() > 4 && (name.substr(name.size() - 4) == L".cpp" || name.substr(name.size() - 2) == L".h")) {
            texts.push_back(e2e::ReadBinaryFile(folder + L"\\" + name));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The keys the launcher's sources read or write: every settings call that
// names a section (by one of the section constants or literally) followed by
// a key literal. Derived from the code, so a key added later is found too.
std::set<Key> KeysInSources() {
    std::vector<std::string> texts;
    ReadSources(std::wstring(testpaths::kSourceDir) + L"\\src", texts);
    std::map<std::string, std::string> sections;
    const std::regex sectionConstant(R"re((k\w+Section)\s*=\s*L"([^"]+)")re");
    for (const std::string& text : texts) {
        for (std::sregex_iterator it(text.begin(), text.end(), sectionConstant), end; it != end; ++it) {
            sections[(*it)[1]] = (*it)[2];
        }
    }
    std::set<Key> keys;
    const std::regex namedRead(R"re((k\w+Section)\s*,\s*L"([^"]+)")re");
    const std::regex literalRead(R"re((?:GetString|WriteString)\(\s*L"([^"]+)"\s*,\s*L"([^"]+)")re");
    for (const std::string& text : texts) {
        for (std::sregex_iterator it(text.begin(), text.end(), namedRead), end; it != end; ++it) {
            const auto section = sections.find((*it)[1]);
            EXPECT_NE(section, sections.end()) << "unknown section constant " << (*it)[1];
            if (section != sections.end()) keys.emplace(Widen(section->second), Widen((*it)[2]));
        }
        for (std::sregex_iterator it(text.begin(), text.end(), literalRead), end; it != end; ++it) {
            keys.emplace(Widen((*it)[1]), Widen((*it)[2]));
        }
    }
    return keys;
}

// The cells of a Markdown table row, trimmed; "\|" is a bar inside a cell.
std::vector<std::string> TableCells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            const size_t first = cell.find_first_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

// Markdown cell text as a plain-text comment: without the code backticks
// and the emphasis of "file only".
std::string PlainText(std::string cell) {
    cell = std::regex_replace(cell, std::regex(R"(\*file only\.\*)"), "file only.");
    cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
    return cell;
}

// What the settings reference says of a key: its meaning and its
// default, as plain text.
struct Documented {
    std::string meaning;
    std::string defaultValue;
};

// The keys the settings reference documents: each table row under
// a "### [Section]" heading, its first cell one or more names in backticks,
// then the meaning and the default.
std::map<Key, Documented> KeysInReference() {
    std::istringstream text(e2e::ReadBinaryFile(std::wstring(testpaths::kSourceDir) + L"\\docs\\reference.md"));
    std::map<Key, Documented> keys;
    bool inReference = false;
    std::string section;
    const std::regex name("`([^`]+)`");
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("## ", 0) == 0) inReference = line == "## Settings file reference";
        if (!inReference) continue;
        if (line.rfind("### [", 0) == 0) section = line.substr(5, line.find(']') - 5);
        if (section.empty() || line.rfind("| `", 0) != 0) continue;
        const std::vector<std::string> cells = TableCells(line);
        EXPECT_EQ(cells.size(), 3u) << "a key, its meaning and its default: " << line;
        if (cells.size() != 3) continue;
        for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), name), end; it != end; ++it) {
            keys[{Widen(section), Widen((*it)[1])}] = {PlainText(cells[1]), PlainText(cells[2])};
        }
    }
    return keys;
}

// A key line of the example, switched on (Key=value) or off (;Key=value),
// with the comment lines just above it joined by blanks.
struct ExampleLine {
    Key key;
    bool active;
    std::string comment;
};

std::vector<std::string> ExampleLines() {
    std::istringstream text(e2e::ReadBinaryFile(ExamplePath()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A commented-out setting is a semicolon directly followed by a key; comment
// lines have a blank (or nothing) after their semicolon.
bool IsSwitchedOff(const std::string& line) {
    return line.size() > 1 && line[0] == ';' && line[1] != ' ' && line.find('=') != std::string::npos;
}

std::vector<ExampleLine> ExampleKeyLines() {
    std::vector<ExampleLine> keys;
    std::string section;
    std::string comment;
    for (const std::string& line : ExampleLines()) {
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            comment.clear();
        } else if (IsSwitchedOff(line) || (!line.empty() && line[0] != ';' && line.find('=') != std::string::npos)) {
            const bool active = line[0] != ';';
            const std::string body = active ? line : line.substr(1);
            keys.push_back({{Widen(section), Widen(body.substr(0, body.find('=')))}, active, comment});
            comment.clear();
        } else if (line.rfind("; ", 0) == 0) {
            comment += (comment.empty() ? "" : " ") + line.substr(2);
        } else {
            comment.clear();
        }
    }
    return keys;
}

TEST(ExampleSettingsTest, EveryKeyTheLauncherReadsHasAValueOnceSwitchedOn) {
    const std::set<Key> keys = KeysInSources();
    ASSERT_FALSE(keys.empty());
    // The example with every setting switched on, read by the launcher's reader.
    e2e::TempFolder folder;
    std::string switchedOn;
    for (const std::string& line : ExampleLines()) switchedOn += (IsSwitchedOff(line) ? line.substr(1) : line) + "\r\n";
    const std::wstring path = folder / L"launcher.ini";
    e2e::WriteBinaryFile(path, switchedOn);
    SettingsFile file(path);
    for (const Key& key : keys) {
        EXPECT_NE(file.GetString(key.first, key.second), L"") << "[" << std::string(key.first.begin(), key.first.end())
                                                              << "] " << std::string(key.second.begin(), key.second.end())
                                                              << " is missing from release/launcher.ini";
    }
}

// Each key's comment is the reference's meaning and default of the key, word
// for word, so that the two cannot tell a vendor different things.
TEST(ExampleSettingsTest, EveryKeyOfTheExampleIsExplainedAsTheReferenceDocumentsIt) {
    const std::map<Key, Documented> keys = KeysInReference();
    const std::vector<ExampleLine> lines = ExampleKeyLines();
    ASSERT_FALSE(lines.empty());
    std::set<Key> seen;
    for (const ExampleLine& line : lines) {
        const std::string name(line.key.second.begin(), line.key.second.end());
        EXPECT_TRUE(seen.insert(line.key).second) << name << " appears twice";
        const auto documented = keys.find(line.key);
        if (documented == keys.end()) {
            ADD_FAILURE() << name << " is not in the settings reference of its section";
            continue;
        }
        EXPECT_EQ(line.comment, name + ": " + documented->second.meaning + " (default: " +
                                    documented->second.defaultValue + ")")
            << "the comment lines above " << name << " in release/launcher.ini";
    }
}

// The values of the settings file that are read when the VM starts.
struct StartValues {
    SplashSettings splash;
    JavaOutputFiles files;
    std::vector<std::wstring> commandTokens;
};

StartValues ReadStartValues() {
    StartValues values;
    std::wstring path;
    EXPECT_TRUE(MainSettingsPath(OwnSettingsFile::ProgramPath(), path));
    LayeredSettings reader(path);
    values.splash = ReadSplashSettings(reader);
    values.files = ReadJavaOutputFiles(reader);
    values.commandTokens = ReadCommandTokens(reader);
    return values;
}

// As shipped, the placeholders a vendor must fill in are switched on, the
// search of today's vendors' runtimes, and the pair's exit code passed on;
// everything else reads as the launcher's defaults, which the comments state.
TEST(ExampleSettingsTest, AsShippedOnlyThePlaceholdersTheModernSearchAndThePairsCodeAreSet) {
    std::vector<std::wstring> active;
    for (const ExampleLine& line : ExampleKeyLines()) {
        if (line.active) active.push_back(line.key.second);
    }
    EXPECT_EQ(active, (std::vector<std::wstring>{L"Product Name", L"Product Code", L"Main Class",
                                                 L"Search Modern Runtimes", L"Pair Return Code",
                                                 L"Class Path"}));

    const std::string bytes = e2e::ReadBinaryFile(ExamplePath());
    OwnSettingsFile own(Widen(bytes));
    LauncherSettings read;
    ASSERT_TRUE(ReadOwnLauncherSettings(read));
    const LauncherSettings defaults;
    EXPECT_EQ(read.mainClass, L"com/example/app/Main");
    EXPECT_EQ(read.productName, L"Example Tool");
    EXPECT_TRUE(read.minimumVersion.IsUnset());
    EXPECT_TRUE(read.maximumVersion.IsUnset());
    EXPECT_TRUE(read.preferredVersions.empty());
    EXPECT_EQ(read.jrePath, L"");
    EXPECT_EQ(read.jvmType, JvmType::Default);
    // No "JVM Source": both kinds, both favoured; no "VM Provider": the initial vendor flags.
    EXPECT_TRUE(read.jdkSource && read.jreSource && read.favourSource);
    EXPECT_EQ(read.searchSun, defaults.searchSun);
    EXPECT_EQ(read.searchJrockit, defaults.searchJrockit);
    EXPECT_EQ(read.searchIbm, defaults.searchIbm);
    EXPECT_FALSE(read.serviceMode || read.failureCheck || read.overrideWorkingDir);
    const StartValues start = ReadStartValues();
    EXPECT_FALSE(read.singleInstance || start.files.appendOutput || start.files.appendError);
    EXPECT_EQ(read.systemPath + read.libraryPath + read.pairProduct, L"");
    EXPECT_EQ(start.files.output + start.files.error, L"");
    EXPECT_TRUE(start.commandTokens.empty());
    EXPECT_EQ(start.splash.image, L"");
    EXPECT_FALSE(start.splash.shadow || start.splash.preferRuntimeLibrary);
    EXPECT_TRUE(read.searchModernRuntimes);
    EXPECT_FALSE(defaults.searchModernRuntimes) << "the launcher's own default stays off";
    EXPECT_TRUE(read.pairReturnCode);
    EXPECT_FALSE(defaults.pairReturnCode) << "the launcher's own default stays off";
}

// The defaults the comments state, against what the launcher reads from a
// file without the key: a key whose default reads "off" is a flag that is
// false unset, "empty" a text that is empty unset.
TEST(ExampleSettingsTest, TheStatedDefaultsAreTheLaunchersOwn) {
    OwnSettingsFile own(L"[Java Runtime Environment]\r\nMain Class=a.B\r\n");
    LauncherSettings read;
    ASSERT_TRUE(ReadOwnLauncherSettings(read));
    const StartValues start = ReadStartValues();
    const std::map<Key, Documented> keys = KeysInReference();
    struct Case {
        const wchar_t* key;
        std::string statedStart;
        bool unset;
    };
    const Case cases[] = {
        {L"Minimum Version", "empty", read.minimumVersion.IsUnset()},
        {L"Maximum Version", "empty", read.maximumVersion.IsUnset()},
        {L"Preferred versions", "empty", read.preferredVersions.empty()},
        {L"JRE Path", "empty", read.jrePath.empty()},
        {L"JVM Type", "empty", read.jvmType == JvmType::Default},
        {L"VM Provider", "empty, JavaSoft runtimes only", read.searchSun && !read.searchJrockit && !read.searchIbm},
        {L"JVM Source", "empty, JREs and JDKs alike", read.jdkSource && read.jreSource && read.favourSource},
        {L"Search Modern Runtimes", "off", !read.searchModernRuntimes},
        {L"Download URL", "empty", read.downloadUrl.empty()},
        {L"System Path", "empty", read.systemPath.empty()},
        {L"Library Path", "empty", read.libraryPath.empty()},
        {L"Application Type", "empty", !read.serviceMode},
        {L"Failure Check", "off", !read.failureCheck},
        {L"Override WorkingDir", "off", !read.overrideWorkingDir},
        {L"Pair Product", "empty", read.pairProduct.empty()},
        {L"Pair Return Code", "off", !read.pairReturnCode},
        {L"Single Instance", "off", !read.singleInstance},
        {L"Output File", "empty", start.files.output.empty()},
        {L"Error File", "empty", start.files.error.empty()},
        {L"Output Append", "off", !start.files.appendOutput},
        {L"Error Append", "off", !start.files.appendError},
        {L"Cmd", "empty", start.commandTokens.empty()},
        {L"Splash Screen", "empty", start.splash.image.empty()},
        {L"Splash Screen Shadow", "off", !start.splash.shadow},
    };
    for (const Case& c : cases) {
        const std::string name(c.key, c.key + wcslen(c.key));
        std::string stated;
        for (const auto& [key, documented] : keys) {
            if (key.second == c.key) stated = documented.defaultValue;
        }
        EXPECT_EQ(stated.rfind(c.statedStart, 0), 0u) << name << " is documented with the default " << stated;
        EXPECT_TRUE(c.unset) << name << " is set in a file without it";
    }
}

}  // namespace
