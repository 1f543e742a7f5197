// "Class Data Sharing": the options a start passes for the per-user class
// archive, the archive the test VM writes at the VM's end (as HotSpot 17
// does for -XX:ArchiveClassesAtExit) and what later starts, another runtime
// and two starts at once make of it.
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::VmScenario;

// A runtime of the given version with its default archive, a launcher whose
// archives go below a local application-data folder of its own.
class ArchiveScenario {
public:
    explicit ArchiveScenario(const char* version = "17.0.9", const std::wstring& runtimeLines = L"") {
        e2e::WriteBinaryFile(vm.launcher.Folder() / L"jre\\release", std::string("JAVA_VERSION=\"") + version + "\"\n");
        SetDefaultArchive("runtime A");
        CreateDirectoryW(localAppData.c_str(), nullptr);
        vm.launcher.WriteIni(e2e::Ini()
                                 .Set(e2e::kProductSection, L"Product Name", L"Acme")
                                 .Set(e2e::kProductSection, L"Product Code", L"Tool7")
                                 .Append(vm.IniText(L"Class Data Sharing=yes\r\n" + runtimeLines)));
    }

    void SetDefaultArchive(const char* content) const {
        e2e::WriteBinaryFile(vm.launcher.Folder() / L"jre\\bin\\client\\classes.jsa", content);
    }

    RunOptions Options() const {
        RunOptions options;
        options.arguments = L"-nosplash";
        options.environment = {{L"LOCALAPPDATA", localAppData}, {L"TAVO_LAUNCHER_TRACE", tracePath}};
        return options;
    }

    // A start with a fresh log and trace; expects it to end by itself. The
    // application's jar stays as it is: the archive covers its size and time.
    RunResult Start() const {
        DeleteFileW((vm.launcher.Folder() / L"jre\\bin\\client\\testvm.log").c_str());
        DeleteFileW(tracePath.c_str());
        vm.script.WriteBeside(vm.vmPath);
        if (GetFileAttributesW(JarPath().c_str()) == INVALID_FILE_ATTRIBUTES) {
            testvm::WriteJar(JarPath(), vm.script.ClassNames());
        }
        const RunResult result = vm.launcher.Run(Options());
        EXPECT_FALSE(result.timedOut);
        EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
        e2e::ExpectCleanVm(vm);
        return result;
    }

    // The options after the class path and parameters: what the launcher adds.
    std::vector<std::wstring> ArchiveOptions() const {
        std::vector<std::wstring> options;
        for (const testvm::Record& option : vm.Log().All(L"OPTION")) {
            const std::wstring text = option.Get(L"string");
            if (text.rfind(L"-XX:", 0) == 0 || text.rfind(L"-Xlog", 0) == 0) options.push_back(text);
        }
        return options;
    }

    // The names in the archive folder.
    std::vector<std::wstring> ArchiveFolderNames() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW match;
        HANDLE search = FindFirstFileW((archiveFolder + L"*").c_str(), &match);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            if (match.cFileName[0] != L'.') names.push_back(match.cFileName);
        } while (FindNextFileW(search, &match));
        FindClose(search);
        return names;
    }

    std::string Trace() const { return e2e::ReadBinaryFile(tracePath); }

    std::wstring JarPath() const { return vm.launcher.Folder() / L"app.jar"; }

    VmScenario vm;
    std::wstring localAppData = vm.launcher.Folder() / L"local";
    std::wstring archiveFolder = localAppData + L"\\Acme\\Tool7\\";
    std::wstring tracePath = vm.launcher.Folder() / L"trace.txt";
};

void SetLaterWriteTime(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME later;
    GetSystemTimeAsFileTime(&later);
    later.dwHighDateTime += 1;
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &later));
    CloseHandle(file);
}

// A field of the first record of the event; "<none>" without such a record.
std::wstring FirstField(const testvm::Log& log, const wchar_t* event, const wchar_t* field) {
    const std::optional<testvm::Record> record = log.First(event);
    return record ? record->Get(field) : L"<none>";
}

bool IsArchiveName(const std::wstring& name, const std::wstring& version) {
    // <version>-<eight hexadecimal digits>-<eight hexadecimal digits>.jsa
    const std::wstring prefix = version + L"-";
    if (name.size() != prefix.size() + 21 || name.rfind(prefix, 0) != 0) return false;
    if (name.compare(name.size() - 4, 4, L".jsa") != 0 || name[prefix.size() + 8] != L'-') return false;
    const std::wstring digits = name.substr(prefix.size(), 8) + name.substr(prefix.size() + 9, 8);
    return digits.find_first_not_of(L"0123456789abcdef") == std::wstring::npos;
}

TEST(ClassDataSharingTest, TheFirstStartMakesTheArchiveAndTheNextMapsIt) {
    ArchiveScenario cds;
    const RunResult first = cds.Start();
    EXPECT_EQ(first.exitCode, 0u);
    const std::vector<std::wstring> names = cds.ArchiveFolderNames();
    ASSERT_EQ(names.size(), 1u) << testing::PrintToString(names);
    EXPECT_TRUE(IsArchiveName(names[0], L"17.0.9")) << names[0];
    const std::wstring archive = cds.archiveFolder + names[0];
    // The VM wrote a file of this process, which then went into place.
    ASSERT_EQ(first.processes.size(), 1u);
    const std::wstring made = archive + L"." + std::to_wstring(*first.processes.begin()) + L".tmp";
    EXPECT_EQ(cds.ArchiveOptions(), (std::vector<std::wstring>{L"-XX:ArchiveClassesAtExit=" + made, L"-Xlog:cds*=off"}));
    EXPECT_EQ(FirstField(cds.vm.Log(), L"CDS_DUMP", L"path"), made);
    EXPECT_NE(cds.Trace().find("class data sharing: archive made"), std::string::npos) << cds.Trace();

    const RunResult second = cds.Start();
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_EQ(cds.ArchiveOptions(), (std::vector<std::wstring>{L"-XX:SharedArchiveFile=" + archive, L"-Xlog:cds*=off"}));
    EXPECT_EQ(FirstField(cds.vm.Log(), L"CDS_ARCHIVE", L"mapped"), L"true") << cds.vm.Log().Describe(L"CDS_ARCHIVE");
    EXPECT_EQ(cds.vm.Log().Count(L"CDS_DUMP"), 0u);
    EXPECT_EQ(cds.ArchiveFolderNames(), names);
}

// An updated runtime (another VM library time, another default archive)
// never meets the archive of the one before: it makes its own, here at a
// System.exit, whose code stays the application's.
TEST(ClassDataSharingTest, AnUpdatedRuntimeMakesAnArchiveOfItsOwn) {
    ArchiveScenario cds;
    cds.Start();
    const std::vector<std::wstring> before = cds.ArchiveFolderNames();
    ASSERT_EQ(before.size(), 1u);

    cds.SetDefaultArchive("runtime B");
    SetLaterWriteTime(cds.vm.vmPath);
    cds.vm.script = testvm::Script().Class(L"com/example/App").Main().Exit(5);

    const RunResult updated = cds.Start();
    EXPECT_EQ(updated.exitCode, 5u);
    const std::vector<std::wstring> options = cds.ArchiveOptions();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].rfind(L"-XX:ArchiveClassesAtExit=", 0), 0u) << options[0];
    EXPECT_EQ(options[0].find(before[0]), std::wstring::npos) << options[0];
    std::vector<std::wstring> after = cds.ArchiveFolderNames();
    ASSERT_EQ(after.size(), 2u) << testing::PrintToString(after);
    for (const std::wstring& name : after) EXPECT_TRUE(IsArchiveName(name, L"17.0.9")) << name;

    // The next start maps the new one.
    cds.Start();
    EXPECT_EQ(FirstField(cds.vm.Log(), L"CDS_ARCHIVE", L"mapped"), L"true") << cds.vm.Log().Describe(L"CDS_ARCHIVE");
}

// After an update of the application (a jar of another time or size) the
// runtime's archive no longer fits its class path, and HotSpot would pass it
// over: the start makes one for the new class path instead, which replaces
// the old one, and the next start maps it.
TEST(ClassDataSharingTest, AnUpdatedApplicationGetsANewArchiveInPlaceOfTheOld) {
    ArchiveScenario cds;
    cds.Start();
    for (const char* change : {"later write time", "other size"}) {
        SCOPED_TRACE(change);
        const std::vector<std::wstring> before = cds.ArchiveFolderNames();
        ASSERT_EQ(before.size(), 1u) << testing::PrintToString(before);
        if (std::string(change) == "other size") {
            testvm::WriteJar(cds.JarPath(), {L"com/example/App", L"com/example/Added"});
        } else {
            SetLaterWriteTime(cds.JarPath());
        }

        const RunResult updated = cds.Start();
        EXPECT_EQ(updated.exitCode, 0u);
        const std::vector<std::wstring> options = cds.ArchiveOptions();
        ASSERT_EQ(options.size(), 2u) << testing::PrintToString(options);
        EXPECT_EQ(options[0].rfind(L"-XX:ArchiveClassesAtExit=", 0), 0u) << options[0];
        EXPECT_EQ(options[0].find(before[0]), std::wstring::npos) << options[0];
        const std::vector<std::wstring> after = cds.ArchiveFolderNames();
        ASSERT_EQ(after.size(), 1u) << testing::PrintToString(after);
        EXPECT_NE(after[0], before[0]);
        EXPECT_TRUE(IsArchiveName(after[0], L"17.0.9")) << after[0];
        EXPECT_NE(cds.Trace().find("class data sharing: removed the archive for another class path"),
                  std::string::npos) << cds.Trace();

        cds.Start();
        EXPECT_EQ(FirstField(cds.vm.Log(), L"CDS_ARCHIVE", L"mapped"), L"true")
            << cds.vm.Log().Describe(L"CDS_ARCHIVE");
    }
}

// A VM that ended without writing the archive leaves nothing to move: the
// start ends as it would, and the next one asks again.
TEST(ClassDataSharingTest, WithoutAnArchiveFromTheVmTheNextStartAsksAgain) {
    ArchiveScenario cds;
    cds.vm.script.ArchiveSkipped();
    EXPECT_EQ(cds.Start().exitCode, 0u);
    EXPECT_TRUE(cds.ArchiveFolderNames().empty()) << testing::PrintToString(cds.ArchiveFolderNames());
    EXPECT_NE(cds.Trace().find("class data sharing: the VM made no archive; the next start asks again for"),
              std::string::npos) << cds.Trace();

    cds.vm.script = testvm::Script().Class(L"com/example/App").Main();
    cds.Start();
    EXPECT_EQ(cds.ArchiveFolderNames().size(), 1u) << testing::PrintToString(cds.ArchiveFolderNames());
}

// Where the VM cannot archive, the start goes as without the key, and the
// trace says why; with a dump the VM would have ended these starts with 1.
TEST(ClassDataSharingTest, StartsThatCannotArchiveGetNoArchiveOptions) {
    struct Case {
        const char* version;
        std::wstring runtimeLines;
        bool defaultArchive;
        bool classFolder;
        const char* traced;
    };
    const Case cases[] = {
        {"11.0.2", L"", true, false, "runtime version older than 13 \"11.0.2\""},
        {"17.0.9", L"", false, false, "the runtime has no default archive"},
        {"17.0.9", L"", true, true, "the VM cannot archive with the class path folder"},
        {"17.0.9", L"Virtual Machine Parameters=-Xshare:off\r\n", true, false,
         "\"Virtual Machine Parameters\" switch sharing off"},
        {"17.0.9", L"Virtual Machine Parameters=-XX:SharedArchiveFile=C:\\app.jsa\r\n", true, false,
         "\"Virtual Machine Parameters\" name an archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.traced);
        ArchiveScenario cds(c.version, c.runtimeLines);
        if (!c.defaultArchive) DeleteFileW((cds.vm.launcher.Folder() / L"jre\\bin\\client\\classes.jsa").c_str());
        if (c.classFolder) {
            cds.vm.launcher.WriteFile(L"classes\\com\\example\\Other.class", L"");
            e2e::WriteTextFile(cds.vm.launcher.IniPath(),
                               e2e::Ini()
                                   .Set(e2e::kProductSection, L"Product Name", L"Acme")
                                   .Set(e2e::kProductSection, L"Product Code", L"Tool7")
                                   .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                   .Set(e2e::kRuntimeSection, L"JRE Path", cds.vm.launcher.Folder() / L"jre")
                                   .Set(e2e::kRuntimeSection, L"Class Data Sharing", L"yes")
                                   .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar;\\classes"));
        }
        const RunResult result = cds.Start();
        EXPECT_EQ(result.exitCode, 0u);
        for (const std::wstring& option : cds.ArchiveOptions()) {
            EXPECT_EQ(option.find(L"Tool7"), std::wstring::npos) << option;
            EXPECT_NE(option, L"-Xlog:cds*=off");
        }
        EXPECT_NE(cds.Trace().find(std::string("class data sharing: skipped, ") + c.traced), std::string::npos)
            << cds.Trace();
        EXPECT_TRUE(cds.ArchiveFolderNames().empty());
    }
}

// Off by default, and only for exactly "yes": nothing changes and the trace
// says nothing of an archive.
TEST(ClassDataSharingTest, WithoutTheKeyNothingChanges) {
    for (const wchar_t* value : {L"", L"Class Data Sharing=Yes\r\n"}) {
        ArchiveScenario cds;
        cds.vm.launcher.WriteIni(cds.vm.IniText(value));
        const RunResult result = cds.Start();
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(cds.ArchiveOptions().empty()) << testing::PrintToString(cds.ArchiveOptions());
        EXPECT_EQ(cds.Trace().find("class data sharing"), std::string::npos) << cds.Trace();
    }
}

// A VM that refuses the options is created again without them: the start
// goes on as without the key, with no message.
TEST(ClassDataSharingTest, AVmThatRefusesTheOptionsStartsWithoutThem) {
    ArchiveScenario cds;
    cds.vm.script.Reject(L"-XX:ArchiveClassesAtExit=*");
    const RunResult result = cds.Start();
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(cds.vm.Log().Count(L"JNI_CreateJavaVM"), 2u);
    EXPECT_EQ(cds.vm.Log().Count(L"ARGS"), 1u);
    EXPECT_NE(cds.Trace().find("the VM refused its options"), std::string::npos) << cds.Trace();
    EXPECT_TRUE(cds.ArchiveFolderNames().empty()) << testing::PrintToString(cds.ArchiveFolderNames());
}

// Two first starts at once each have their VM write a file of their own;
// one goes into place, the other is dropped; a start meanwhile finds no
// archive, never a part of one; the archive in place is whole.
TEST(ClassDataSharingTest, StartsAtOnceNeverMeetAPartlyWrittenArchive) {
    ArchiveScenario cds;
    cds.vm.script.ArchiveWriteTime(1600);
    cds.vm.script.WriteBeside(cds.vm.vmPath);
    testvm::WriteJar(cds.vm.launcher.Folder() / L"app.jar", cds.vm.script.ClassNames());
    std::vector<RunResult> results(3);
    std::vector<std::thread> starts;
    for (int i = 0; i < 2; ++i) starts.emplace_back([&, i] { results[i] = cds.vm.launcher.Run(cds.Options()); });
    // A third while both VMs write.
    Sleep(900);
    results[2] = cds.vm.launcher.Run(cds.Options());
    for (std::thread& start : starts) start.join();
    for (const RunResult& result : results) {
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0u);
    }
    const testvm::Log log = cds.vm.Log();
    for (const testvm::Record& mapped : log.All(L"CDS_ARCHIVE")) {
        EXPECT_EQ(mapped.Get(L"mapped"), L"true") << mapped.Line();
    }
    const std::vector<std::wstring> names = cds.ArchiveFolderNames();
    ASSERT_EQ(names.size(), 1u) << testing::PrintToString(names);
    EXPECT_TRUE(IsArchiveName(names[0], L"17.0.9")) << names[0];
    // Whole, and mapped by the next start.
    cds.Start();
    EXPECT_EQ(FirstField(cds.vm.Log(), L"CDS_ARCHIVE", L"mapped"), L"true") << cds.vm.Log().Describe(L"CDS_ARCHIVE");
}

}  // namespace
