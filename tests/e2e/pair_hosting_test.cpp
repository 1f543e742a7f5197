// A 64-bit VM library: the x86 launcher hands the start to its 64-bit twin,
// which hosts the VM itself; without a twin the library cannot be loaded.
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <vector>

namespace {

using e2e::RunOptions;
using e2e::VmScenario;
using testvm::Variant;

// The launcher with the 64-bit test VM as its "JRE Path" runtime.
class PairHostingTest : public testing::Test {
protected:
    e2e::RunResult Run(const std::wstring& applicationLines, const std::wstring& arguments) const {
        vm.Configure(L"", applicationLines);
        RunOptions options;
        options.arguments = arguments;
        return vm.Run(options);
    }

    VmScenario vm{Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherExe(), testpaths::kTwinBinDir};
};

// The arguments main received, in order.
std::vector<std::wstring> MainArguments(const testvm::Record& args) {
    std::vector<std::wstring> values;
    for (long long i = 0; i < args.Number(L"count"); ++i) values.push_back(args.Get(L"arg" + std::to_wstring(i)));
    return values;
}

class PairExitCodeTest : public PairHostingTest, public testing::WithParamInterface<int> {};

TEST_P(PairExitCodeTest, TheTwinHostsTheVmAndItsExitCodeComesBackThroughBoth) {
    const std::wstring twin = vm.launcher.Folder() / L"launcher64.exe";
    e2e::CopyFileTo(e2e::Launcher64Exe(), twin);
    const std::wstring applicationLines = L"Pair Product=" + twin + L"\r\nPair Return Code=Yes\r\n";
    // The twin reads its own settings file, with the same content.
    e2e::WriteTextFile(vm.launcher.Folder() / L"launcher64.ini", vm.IniText(L"", applicationLines));
    vm.script.Exit(GetParam());

    const e2e::RunResult result = Run(applicationLines, L"one \"two words\"  -nosplash \"\"");
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(result.exitCode, static_cast<DWORD>(GetParam()));
    // Only a 64-bit process can have loaded this library and written its log.
    const testvm::Log log = vm.Log();
    ASSERT_EQ(log.Count(L"JNI_CreateJavaVM"), 1u) << log.Describe(L"SCRIPT");
    EXPECT_EQ(log.First(L"JNI_CreateJavaVM")->Get(L"result"), L"0");
    ASSERT_TRUE(log.First(L"ARGS"));
    EXPECT_EQ(MainArguments(*log.First(L"ARGS")), (std::vector<std::wstring>{L"one", L"two words", L"-nosplash", L""}));
    EXPECT_EQ(log.First(L"EXIT")->Number(L"code"), GetParam());
    EXPECT_EQ(vm.Violations(), L"");
    EXPECT_EQ(log.Describe(L"UNEXPECTED"), L"");
}

INSTANTIATE_TEST_SUITE_P(Codes, PairExitCodeTest, testing::Values(42, -3));

// Text 222 with the library path and some Windows error code: the code, or
// nothing when the text does not have that shape.
std::optional<unsigned long> ErrorCodeInMessage222(const std::wstring& text, const std::wstring& path) {
    std::wstring format = e2e::LauncherMessage(kMsgCannotLoadVmLibrary);
    const size_t pathAt = format.find(L"%s");
    if (pathAt == std::wstring::npos) return std::nullopt;
    format.replace(pathAt, 2, path);
    const size_t codeAt = format.find(L"%d");
    if (codeAt == std::wstring::npos) return std::nullopt;
    const std::wstring before = format.substr(0, codeAt);
    const std::wstring after = format.substr(codeAt + 2);
    if (text.size() <= before.size() + after.size() || text.compare(0, before.size(), before) != 0 ||
        text.compare(text.size() - after.size(), after.size(), after) != 0) {
        return std::nullopt;
    }
    const std::wstring digits = text.substr(before.size(), text.size() - before.size() - after.size());
    for (wchar_t c : digits) {
        if (!std::iswdigit(c)) return std::nullopt;
    }
    return std::stoul(digits);
}

TEST_F(PairHostingTest, WithoutPairProductA64BitLibraryCannotBeLoaded) {
    const e2e::RunResult result = Run(L"", L"-nosplash");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    ASSERT_EQ(result.messageBoxes.size(), 1u);
    const std::optional<unsigned long> code = ErrorCodeInMessage222(result.messageBoxes[0].text, vm.vmPath);
    ASSERT_TRUE(code) << testing::PrintToString(result.messageBoxes[0].text);
    EXPECT_NE(*code, 0u);
    EXPECT_EQ(vm.Log().Records().size(), 0u);
}

struct PairNameCase {
    const char* name;
    const wchar_t* written;                 // "Pair Product", relative to the launcher's folder
    std::vector<const wchar_t*> files;      // pair programs beside the launcher
    const wchar_t* started;                 // the one that is handed the start
};

class PairNameTest : public PairHostingTest, public testing::WithParamInterface<PairNameCase> {};

// A pair named without extension takes the launcher's own, so that a GUI
// launcher and its console twin sharing one settings file each start their
// own kind; a file of that very name is still the pair as written. A pair
// named X.exe or X.com is taken in the launcher's own kind when that file is
// there, else as written.
TEST_P(PairNameTest, StartsThePairTheNameMeans) {
    const PairNameCase& c = GetParam();
    for (const wchar_t* file : c.files) {
        e2e::CopyFileTo(e2e::TwinBinFile(L"pairprobe.exe"), vm.launcher.Folder() / file);
        vm.launcher.WriteFile(std::wstring(file) + L".code", L"7");
    }
    const e2e::RunResult result = Run(std::wstring(L"Pair Product=") + c.written + L"\r\nPair Return Code=Yes\r\n", L"-nosplash");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 7u) << testing::PrintToString(result.MessageTexts());
    for (const wchar_t* file : c.files) {
        EXPECT_EQ(e2e::FileExists(vm.launcher.Folder() / (std::wstring(file) + L".log")), std::wstring(file) == c.started)
            << std::string(file, file + wcslen(file));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, PairNameTest,
    testing::Values(PairNameCase{"WithoutExtension", L"twin", {L"twin.exe", L"twin.com"}, L"twin.exe"},
                    PairNameCase{"InAFolder", L"x64\\twin", {L"x64\\twin.exe"}, L"x64\\twin.exe"},
                    PairNameCase{"WithTheOtherKindsExtension", L"twin.com", {L"twin.exe", L"twin.com"}, L"twin.exe"},
                    PairNameCase{"OfTheOtherKindOnly", L"twin.com", {L"twin.com"}, L"twin.com"},
                    PairNameCase{"AFileOfThatVeryName", L"twin", {L"twin", L"twin.exe"}, L"twin"}),
    [](const testing::TestParamInfo<PairNameCase>& info) { return info.param.name; });

// A pair that is an x86 image would host nothing: the launcher itself (it
// would start itself without end) or a copy of it. The start goes on as
// without a pair, in one process, and the 64-bit library cannot be loaded.
class X86PairTest : public PairHostingTest, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(X86PairTest, IsNeverStarted) {
    const std::wstring pair = GetParam();
    if (pair != L"launcher.exe") e2e::CopyFileTo(e2e::LauncherExe(), vm.launcher.Folder() / pair);
    vm.Configure(L"", L"Pair Product=" + pair + L"\r\n");
    RunOptions options;
    options.arguments = L"-nosplash";
    const e2e::RunResult result = vm.Run(options);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    EXPECT_EQ(result.processes.size(), 1u);
    ASSERT_EQ(result.messageBoxes.size(), 1u) << testing::PrintToString(result.MessageTexts());
    EXPECT_TRUE(ErrorCodeInMessage222(result.messageBoxes[0].text, vm.vmPath))
        << testing::PrintToString(result.messageBoxes[0].text);
}

INSTANTIATE_TEST_SUITE_P(Pairs, X86PairTest, testing::Values(L"launcher.exe", L"copy.exe"));

// A relative pair lies beside the launcher, whatever the current directory.
TEST_F(PairHostingTest, ARelativePairIsFoundFromAnotherCurrentDirectory) {
    e2e::CopyFileTo(e2e::Launcher64Exe(), vm.launcher.Folder() / L"x64\\launcher64.exe");
    testvm::WriteJar(vm.launcher.Folder() / L"x64\\app.jar", {L"com/example/App"});
    const std::wstring applicationLines = L"Pair Product=x64\\launcher64.exe\r\nPair Return Code=Yes\r\n";
    e2e::WriteTextFile(vm.launcher.Folder() / L"x64\\launcher64.ini", vm.IniText(L"", applicationLines));
    vm.Configure(L"", applicationLines);
    vm.script.Exit(7);
    const e2e::TempFolder elsewhere;
    RunOptions options;
    options.arguments = L"-nosplash";
    options.currentDirectory = elsewhere.Path();
    const e2e::RunResult result = vm.Run(options);

    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(result.exitCode, 7u);
    EXPECT_EQ(vm.Log().Count(L"JNI_CreateJavaVM"), 1u);
}

// A product that bundles a 64-bit runtime in jre\ beside the executables and
// names no "JRE Path": the x86 launcher hands such a runtime to its pair as
// one from "JRE Path".
class BundledRuntimeTest : public PairHostingTest {
protected:
    void SetUp() override {
        // The folder is a runtime by its bin\java.dll.
        vm.launcher.WriteFile(L"jre\\bin\\java.dll", L"");
        options.environment = {{L"APPDATA", appData.Path()}, {L"TAVO_LAUNCHER_TRACE", trace()}};
        options.arguments = L"-nosplash one";
    }

    // The settings of both executables; applicationLines as in [Application].
    void WriteSettings(const std::wstring& applicationLines) const {
        const std::wstring text = e2e::Ini()
                                      .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                      .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar")
                                      .Lines(e2e::kApplicationSection, applicationLines);
        vm.launcher.WriteIni(text);
        e2e::WriteTextFile(vm.launcher.Folder() / L"launcher64.ini", text);
    }

    std::wstring trace() const { return vm.launcher.Folder() / L"trace.log"; }
    std::string Trace() const { return e2e::ReadBinaryFile(trace()); }

    e2e::TempFolder appData;
    RunOptions options;
};

TEST_F(BundledRuntimeTest, GoesToThePairWhichRunsMainAndPassesTheExitCodeBack) {
    e2e::CopyFileTo(e2e::Launcher64Exe(), vm.launcher.Folder() / L"launcher64.exe");
    WriteSettings(L"Pair Product=launcher64.exe\r\nPair Return Code=Yes\r\n");
    vm.script.Exit(61);

    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(result.exitCode, 61u);
    EXPECT_EQ(result.processes.size(), 2u) << "the pair did not take over";
    const testvm::Log log = vm.Log();
    ASSERT_TRUE(log.First(L"ARGS")) << log.Describe(L"SCRIPT");
    EXPECT_EQ(MainArguments(*log.First(L"ARGS")), (std::vector<std::wstring>{L"-nosplash", L"one"}));
    EXPECT_EQ(vm.Violations(), L"");
    EXPECT_NE(Trace().find("pair decision: the pair"), std::string::npos) << Trace();
}

// Without a pair that can take over, the library cannot be loaded; the box
// stays the specified one, the trace tells the vendor what to ship.
class BundledRuntimeWithoutPairTest : public BundledRuntimeTest,
                                      public testing::WithParamInterface<const wchar_t*> {};

TEST_P(BundledRuntimeWithoutPairTest, Shows222AndTracesTheWayOut) {
    const std::wstring pair = GetParam();
    if (!pair.empty()) e2e::CopyFileTo(e2e::LauncherExe(), vm.launcher.Folder() / pair);
    WriteSettings(pair.empty() ? L"" : L"Pair Product=" + pair + L"\r\n");

    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    EXPECT_EQ(result.processes.size(), 1u);
    ASSERT_EQ(result.messageBoxes.size(), 1u) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(ErrorCodeInMessage222(result.messageBoxes[0].text, vm.vmPath), std::optional<unsigned long>(193))
        << testing::PrintToString(result.messageBoxes[0].text);
    EXPECT_NE(Trace().find("is not an x86 image: name the 64-bit twin (launcher64.exe) as \"Pair Product\", or ship "
                           "the twin alone"),
              std::string::npos)
        << Trace();
    EXPECT_EQ(vm.Log().Records().size(), 0u);
}

// No pair at all, and a pair that is an x86 image (a copy of the launcher).
INSTANTIATE_TEST_SUITE_P(Pairs, BundledRuntimeWithoutPairTest, testing::Values(L"", L"copy.exe"));

// A runtime remembered for the user that has gone since, with a bundled
// runtime beside the executable now: the start goes on with the bundled one.
class StaleRememberedRuntimeTest : public testing::Test, public testing::WithParamInterface<bool> {};

TEST_P(StaleRememberedRuntimeTest, FallsThroughToTheBundledRuntime) {
    const bool folderRemains = GetParam();
    VmScenario vm;
    vm.launcher.WriteFile(L"jre\\bin\\java.dll", L"");
    vm.launcher.WriteIni(e2e::Ini()
                             .Set(e2e::kProductSection, L"Product Name", L"Tavo Test")
                             .Set(e2e::kProductSection, L"Product Code", L"Stale")
                             .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                             .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar"));
    const e2e::TempFolder appData, old;
    const std::wstring remembered = old / L"jre-1.8\\";
    // What is left of a removed runtime: nothing, or a folder without its VM library.
    if (folderRemains) e2e::WriteTextFile(remembered + L"bin\\java.dll", L"");
    e2e::WriteTextFile(appData / L"Tavo Test\\Stale\\launcher.ini",
                       e2e::Ini().Set(e2e::kRuntimeSection, L"JRE Path", remembered));
    RunOptions options;
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    options.environment = {{L"APPDATA", appData.Path()}, {L"TAVO_LAUNCHER_TRACE", trace}};
    options.arguments = L"-nosplash";
    int dialogs = 0;
    options.onDialog = [&](HWND) { return ++dialogs, false; };

    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(vm.Log().First(L"ARGS")) << "main did not run";
    const std::string lines = e2e::ReadBinaryFile(trace);
    const size_t stale = lines.find("JRE Path holds no VM library: the next source follows");
    EXPECT_NE(stale, std::string::npos) << lines;
    EXPECT_NE(lines.find("local runtime \"", stale == std::string::npos ? 0 : stale), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(Leftovers, StaleRememberedRuntimeTest, testing::Bool());

}  // namespace
