// Inputs beyond the common limits of Windows texts: a class path of thousands
// of jars, a "Cmd" longer than any command line, an executable in a folder
// deeper than MAX_PATH.
#include "base/win_handles.h"
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cstring>
#include <set>

using namespace tavo::base;

namespace {

using e2e::RunOptions;
using e2e::VmScenario;

RunOptions NoSplash() {
    RunOptions options;
    options.arguments = L"-nosplash";
    options.timeout = std::chrono::seconds(60);
    return options;
}

void ExpectCleanRun(const e2e::RunResult& result, const VmScenario& vm) {
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(vm.Violations(), L"");
}

// The ";"-separated entries of a class path text that ends with ";".
std::vector<std::wstring> Entries(const std::wstring& classPath) {
    std::vector<std::wstring> entries;
    for (size_t start = 0, end; (end = classPath.find(L';', start)) != std::wstring::npos; start = end + 1) {
        entries.push_back(classPath.substr(start, end - start));
    }
    return entries;
}

TEST(LongInputTest, EveryJarOfALargeFolderReachesTheVm) {
    constexpr int kJars = 5000;
    VmScenario vm;
    std::set<std::wstring> expected;
    const std::wstring lib = vm.launcher.Folder() / L"lib\\";
    ASSERT_TRUE(CreateDirectoryW(lib.c_str(), nullptr));
    for (int i = 0; i < kJars; ++i) {
        const std::wstring path = lib + L"library-with-a-long-name-" + std::to_wstring(i) + L".jar";
        // The last one holds the main class: the VM looks through them all.
        if (i + 1 == kJars) {
            testvm::WriteJar(path, {L"com/example/App"});
        } else {
            // Empty, made in one call each: thousands of them.
            ASSERT_TRUE(UniqueFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr)));
        }
        expected.insert(path);
    }
    vm.launcher.WriteIni(e2e::Ini()
                             .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                             .Set(e2e::kRuntimeSection, L"JRE Path", vm.launcher.Folder() / L"jre")
                             .Set(e2e::kClassPathSection, L"Class Path", L"\\lib\\*.jar"));
    const e2e::RunResult result = vm.Run(NoSplash());
    ExpectCleanRun(result, vm);

    const std::vector<testvm::Record> options = vm.Log().All(L"OPTION");
    ASSERT_FALSE(options.empty());
    const std::wstring prefix = L"-Djava.class.path=";
    const std::wstring option = options[0].Get(L"string");
    ASSERT_EQ(option.compare(0, prefix.size(), prefix), 0) << option.substr(0, 100);
    ASSERT_EQ(option.back(), L';');
    const std::vector<std::wstring> entries = Entries(option.substr(prefix.size()));
    EXPECT_EQ(entries.size(), static_cast<size_t>(kJars));
    EXPECT_TRUE(std::set<std::wstring>(entries.begin(), entries.end()) == expected);
}

TEST(LongInputTest, ALongCmdReachesMainWhole) {
    VmScenario vm;
    const std::wstring first(35000, L'a');
    const std::wstring second(35000, L'b');
    vm.Configure(L"", L"Cmd=" + first + L" \"%TAVO_TEST_WORD% " + second + L"\"\r\n");
    RunOptions options = NoSplash();
    options.environment = {{L"TAVO_TEST_WORD", L"word"}};
    const e2e::RunResult result = vm.Run(options);
    ExpectCleanRun(result, vm);

    const std::optional<testvm::Record> args = vm.Log().First(L"ARGS");
    ASSERT_TRUE(args);
    ASSERT_EQ(args->Number(L"count"), 3);
    EXPECT_EQ(args->Get(L"arg0"), L"-nosplash");
    EXPECT_TRUE(args->Get(L"arg1") == first) << args->Get(L"arg1").size();
    EXPECT_TRUE(args->Get(L"arg2") == L"word " + second) << args->Get(L"arg2").size();
}

// The running process whose image is the file, or none.
UniqueHandle OpenProcessOfImage(const std::wstring& exe) {
    const UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return UniqueHandle();
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE,
                                         entry.th32ProcessID));
        if (!process) continue;
        std::wstring image(32768, L'\0');
        DWORD size = static_cast<DWORD>(image.size());
        if (QueryFullProcessImageNameW(process.Get(), 0, &image[0], &size) && _wcsicmp(image.c_str(), exe.c_str()) == 0) {
            return process;
        }
    }
    return UniqueHandle();
}

// Bounds for Wine's loader to start the launcher and for the launcher's run,
// generous for a loaded machine; a run that goes as it should waits for
// neither.
constexpr ULONGLONG kLoaderStartMs = 120000;
constexpr DWORD kRunMs = 120000;
// The file beside the VM that main waits for: the test writes it once it
// holds the launcher's process, so that the launcher cannot end unseen.
constexpr const wchar_t* kHeldFile = L"held";

// Wine's CreateProcessW refuses application paths beyond MAX_PATH (error 2);
// its loader, given the file's Unix path, starts the program with the whole
// long path, as a process of its own, which only its image names. Returns
// its exit code.
DWORD RunThroughWineLoader(const std::wstring& exe, const std::wstring& arguments, const std::wstring& heldFile) {
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unixPath = toUnix ? toUnix(exe.c_str()) : nullptr;
    if (!unixPath) {
        ADD_FAILURE() << "no Unix path (not running under Wine?)";
        return 0;
    }
    std::wstring commandLine = L"wine \"" + std::wstring(unixPath, unixPath + strlen(unixPath)) + L"\" " + arguments;
    HeapFree(GetProcessHeap(), 0, unixPath);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    ProcessInformation started;
    if (!CreateProcessW(testpaths::kWineLoader, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, started.Put())) {
        ADD_FAILURE() << "cannot start Wine's loader (error " << GetLastError() << ")";
        return 0;
    }
    UniqueHandle launcher;
    for (const ULONGLONG deadline = GetTickCount64() + kLoaderStartMs; !launcher && GetTickCount64() < deadline;) {
        launcher = OpenProcessOfImage(exe);
        if (!launcher) Sleep(10);
    }
    // Also a launcher that came up too late goes on and ends.
    e2e::WriteBinaryFile(heldFile, "");
    if (!launcher) {
        ADD_FAILURE() << "the launcher did not start";
        return 0;
    }
    if (WaitForSingleObject(launcher.Get(), kRunMs) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the launcher did not end";
        TerminateProcess(launcher.Get(), 0xDEAD);
        return 0;
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(launcher.Get(), &exitCode);
    return exitCode;
}

// With its path cut at MAX_PATH the launcher would read the settings file
// named up to the last period of the cut text, a foreign one above it.
TEST(LongInputTest, AnExecutableInADeepFolderReadsItsOwnSettings) {
    VmScenario vm;
    const std::wstring base = vm.launcher.Folder() / L"deep.dir\\";
    const std::wstring fill(270 - base.size() - std::wstring(L"\\launcher.exe").size(), L'f');
    const std::wstring folder = base + fill.substr(0, 100) + L"\\" + fill.substr(101) + L"\\";
    const std::wstring exe = folder + L"launcher.exe";
    ASSERT_EQ(exe.size(), 270u);
    e2e::CopyFileTo(e2e::LauncherExe(), exe);
    testvm::WriteJar(folder + L"app.jar", {L"com/example/App"});
    e2e::WriteTextFile(folder + L"launcher.ini", vm.IniText());
    // The foreign settings name a class the VM knows too, so that a wrong
    // start ends without a message box that nobody would answer.
    e2e::WriteTextFile(vm.launcher.Folder() / L"deep.ini",
                       e2e::Ini()
                           .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.Foreign")
                           .Set(e2e::kRuntimeSection, L"JRE Path", vm.launcher.Folder() / L"jre")
                           .Set(e2e::kClassPathSection, L"Class Path", L"\\foreign.jar"));
    testvm::WriteJar(vm.launcher.Folder() / L"foreign.jar", {L"com/example/Foreign"});
    // Either main waits until the test holds the process.
    vm.script.SleepUntilFile(kHeldFile);
    vm.script.Class(L"com/example/Foreign").Main().RecordArgs().SleepUntilFile(kHeldFile);
    vm.script.WriteBeside(vm.vmPath);

    const std::wstring vmFolder = vm.vmPath.substr(0, vm.vmPath.rfind(L'\\') + 1);
    EXPECT_EQ(RunThroughWineLoader(exe, L"-nosplash", vmFolder + kHeldFile), 0u);
    const testvm::Log log = vm.Log();
    const std::optional<testvm::Record> args = log.First(L"ARGS");
    ASSERT_TRUE(args) << log.Describe(L"FindClass");
    EXPECT_EQ(args->Get(L"class"), L"com/example/App");
    const std::optional<testvm::Record> classPath = log.First(L"OPTION");
    ASSERT_TRUE(classPath);
    EXPECT_EQ(classPath->Get(L"string"), L"-Djava.class.path=" + folder + L"app.jar;");
    EXPECT_EQ(vm.Violations(), L"");
}

}  // namespace
