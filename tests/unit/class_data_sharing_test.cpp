// The rules of the per-user class archive: its folder, its name, and which
// runtimes and VM parameters leave room for it.
#include "text/class_data_sharing.h"

#include <gtest/gtest.h>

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

// Another runtime, or the same one updated (another size or time), gets
// another name; the same one always the same.
TEST(ClassDataSharingRules, TheNameChangesWithTheRuntime) {
    const JavaVersion v17(17, 0, 9, 0);
    const std::wstring name = ArchiveFileName(v17, L"C:\\Java\\bin\\server\\jvm.dll", 9000000, 133000000000000000);
    EXPECT_EQ(name, ArchiveFileName(v17, L"C:\\Java\\bin\\server\\jvm.dll", 9000000, 133000000000000000));
    EXPECT_EQ(name.rfind(L"17.0.9-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::wstring(L"17.0.9-01234567.jsa").size()) << name;
    const std::wstring others[] = {
        ArchiveFileName(JavaVersion(17, 0, 10, 0), L"C:\\Java\\bin\\server\\jvm.dll", 9000000, 133000000000000000),
        ArchiveFileName(v17, L"D:\\Java\\bin\\server\\jvm.dll", 9000000, 133000000000000000),
        ArchiveFileName(v17, L"C:\\Java\\bin\\server\\jvm.dll", 9000001, 133000000000000000),
        ArchiveFileName(v17, L"C:\\Java\\bin\\server\\jvm.dll", 9000000, 133000000000000001),
    };
    for (const std::wstring& other : others) EXPECT_NE(other, name);
    EXPECT_EQ(ArchiveDumpPath(L"C:\\Local\\a.jsa", 4242), L"C:\\Local\\a.jsa.4242.tmp");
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
