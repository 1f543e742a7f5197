// A 64-bit VM library: the x86 launcher hands the start to its 64-bit twin,
// which hosts the VM itself; without a twin the library cannot be loaded.
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cwctype>
#include <optional>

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
    std::wstring format = e2e::LauncherMessage(222);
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
    options.timeout = std::chrono::seconds(10);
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

}  // namespace
