// The rules of the per-user class archive: its folder, its name, and which
// runtimes and VM parameters leave room for it.
#include "text/jvm/class_data_sharing.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace tavo::text;

namespace {

TEST(ClassDataSharingRules, RuntimesOf13AndLaterArchiveAtExit) {
    const struct {
        JavaVersion version;
        bool archives;
    } cases[] = {
        {JavaVersion(1, 8, 0, 392), false}, {JavaVersion(11, 0, 2, 0), false}, {JavaVersion(12, 0, 0, 0), false},
        {JavaVersion(13, 0, 0, 0), true},   {JavaVersion(17, 0, 9, 0), true},  {JavaVersion(21, 0, 1, 0), true},
        {JavaVersion(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ArchivesClassesAtExit(c.version), c.archives) << c.version.ToText();
}

TEST(ClassDataSharingRules, TheFolderIsTheProductsOrElseTheExecutablesName) {
    EXPECT_EQ(ArchiveFolderIn(L"C:\\Local", L"C:\\App\\Tool.exe", L"Acme", L"Tool7"), L"C:\\Local\\Acme\\Tool7\\");
    // The characters a folder name cannot hold are dropped, as for the
    // per-user settings file.
    EXPECT_EQ(ArchiveFolderIn(L"C:\\Local\\", L"C:\\App\\Tool.exe", L"Ac:me?", L""), L"C:\\Local\\Acme\\");
    EXPECT_EQ(ArchiveFolderIn(L"C:\\Local", L"C:\\App\\Tool.exe", L"", L"Tool7"), L"C:\\Local\\Tool7\\");
    EXPECT_EQ(ArchiveFolderIn(L"C:\\Local", L"C:\\App\\Tool.exe", L"", L""), L"C:\\Local\\Tool\\");
}

FileHash HashOf(const std::vector<std::tuple<std::wstring, std::uint64_t, std::uint64_t>>& files) {
    FileHash hash;
    for (const auto& [path, size, time] : files) hash.Add(path, size, time);
    return hash;
}

// Another runtime, the same one updated (another size or time) or another
// class path (an entry added, moved, of another size or time) gets another
// name; the same ones always the same.
TEST(ClassDataSharingRules, TheNameChangesWithTheRuntimeAndTheClassPath) {
    const JavaVersion v17(17, 0, 9, 0);
    const std::wstring jvm = L"C:\\Java\\bin\\server\\jvm.dll";
    const std::wstring jar = L"C:\\App\\app.jar", lib = L"C:\\App\\lib.jar";
    const FileHash runtime = HashOf({{jvm, 9000000, 133000000000000000}});
    const FileHash classPath = HashOf({{jar, 5000, 133000000000000000}, {lib, 700, 132000000000000000}});
    const std::wstring name = ArchiveFileName(v17, runtime, classPath);
    EXPECT_EQ(name, ArchiveFileName(v17, HashOf({{jvm, 9000000, 133000000000000000}}),
                                    HashOf({{jar, 5000, 133000000000000000}, {lib, 700, 132000000000000000}})));
    EXPECT_EQ(name.rfind(L"17.0.9-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::wstring(L"17.0.9-01234567-89abcdef.jsa").size()) << name;
    const std::wstring otherRuntimes[] = {
        ArchiveFileName(JavaVersion(17, 0, 10, 0), runtime, classPath),
        ArchiveFileName(v17, HashOf({{L"D:\\Java\\bin\\server\\jvm.dll", 9000000, 133000000000000000}}), classPath),
        ArchiveFileName(v17, HashOf({{jvm, 9000001, 133000000000000000}}), classPath),
        ArchiveFileName(v17, HashOf({{jvm, 9000000, 133000000000000001}}), classPath),
    };
    for (const std::wstring& other : otherRuntimes) {
        EXPECT_NE(other, name);
        EXPECT_FALSE(IsArchiveForOtherClassPath(other, name)) << other;
    }
    const std::wstring otherClassPaths[] = {
        ArchiveFileName(v17, runtime, HashOf({{jar, 5000, 133000000000000000}})),
        ArchiveFileName(v17, runtime, HashOf({{lib, 700, 132000000000000000}, {jar, 5000, 133000000000000000}})),
        ArchiveFileName(v17, runtime, HashOf({{jar, 5001, 133000000000000000}, {lib, 700, 132000000000000000}})),
        ArchiveFileName(v17, runtime, HashOf({{jar, 5000, 133000000000000001}, {lib, 700, 132000000000000000}})),
    };
    for (const std::wstring& other : otherClassPaths) {
        EXPECT_NE(other, name);
        EXPECT_TRUE(IsArchiveForOtherClassPath(other, name)) << other;
    }
    EXPECT_EQ(ArchiveDumpPath(L"C:\\Local\\a.jsa", 4242), L"C:\\Local\\a.jsa.4242.tmp");
}

// What a new archive clears away: only names of its runtime's form, never
// itself, a dump in progress or a file that only looks alike.
TEST(ClassDataSharingRules, OnlyArchivesOfTheSameRuntimeCountAsOtherClassPaths) {
    const std::wstring archive = L"17.0.9-01234567-89abcdef.jsa";
    const struct {
        const wchar_t* name;
        bool other;
    } cases[] = {
        {L"17.0.9-01234567-00000000.jsa", true},
        {L"17.0.9-01234567-89abcdef.jsa", false},           // itself
        {L"17.0.9-01234567-00000000.jsa.4242.tmp", false},  // a dump of a running start
        {L"17.0.9-01234568-00000000.jsa", false},           // another runtime
        {L"17.0.10-01234567-0000000.jsa", false},
        {L"17.0.9-01234567-0000000g.jsa", false},
        {L"17.0.9-01234567-00000000.jsb", false},
        {L"17.0.9-01234567-0000000.jsa", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsArchiveForOtherClassPath(c.name, archive), c.other) << c.name;
}

TEST(ClassDataSharingRules, ParametersThatLeaveNoRoomForTheArchive) {
    const struct {
        std::vector<std::wstring> parameters;
        bool blocked;
        bool logging;
    } cases[] = {
        {{}, false, false},
        {{L"-Xmx512m", L"-Xshare:auto"}, false, false},
        {{L"-Xshare:off"}, true, false},
        {{L"-Xshare:on"}, true, false},
        {{L"-XX:-UseSharedSpaces"}, true, false},
        {{L"-XX:SharedArchiveFile=C:\\app.jsa"}, true, false},
        {{L"-XX:ArchiveClassesAtExit=C:\\app.jsa"}, true, false},
        {{L"-XX:+AutoCreateSharedArchive"}, true, false},
        {{L"-Xlog:gc:file=gc.log"}, false, true},
        {{L"-Xlog:disable"}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParameterBlockingArchive(c.parameters) != nullptr, c.blocked) << testing::PrintToString(c.parameters);
        EXPECT_EQ(ParametersConfigureLogging(c.parameters), c.logging) << testing::PrintToString(c.parameters);
    }
    EXPECT_EQ(ArchiveOption(true, L"C:\\a.jsa"), L"-XX:SharedArchiveFile=C:\\a.jsa");
    EXPECT_EQ(ArchiveOption(false, L"C:\\a.jsa.7.tmp"), L"-XX:ArchiveClassesAtExit=C:\\a.jsa.7.tmp");
}

}  // namespace
