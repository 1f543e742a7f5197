// Class path resolution and memory sizes as the VM receives them, and the
// start whose class path resolves to nothing.
#include "vm_scenario.h"

#include <gtest/gtest.h>

namespace {

using e2e::RunOptions;
using e2e::VmScenario;

// The test VM with a settings file of the given class path and VM parameters.
void Configure(const VmScenario& vm, const std::wstring& classPath, const std::wstring& vmParameters) {
    vm.launcher.WriteIni(e2e::Ini()
                             .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                             .Set(e2e::kRuntimeSection, L"JRE Path", vm.launcher.Folder() / L"jre")
                             .Set(e2e::kRuntimeSection, L"Virtual Machine Parameters", vmParameters)
                             .Set(e2e::kClassPathSection, L"Class Path", classPath));
}

std::vector<std::wstring> OptionStrings(const VmScenario& vm) {
    std::vector<std::wstring> strings;
    for (const testvm::Record& option : vm.Log().All(L"OPTION")) strings.push_back(option.Get(L"string"));
    return strings;
}

// Starts the launcher, expects a clean run and returns the options the VM got.
std::vector<std::wstring> RunForOptions(const VmScenario& vm) {
    RunOptions options;
    options.arguments = L"-nosplash";
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(vm.Violations(), L"");
    return OptionStrings(vm);
}

std::wstring HalfThePhysicalMemory() {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    return std::to_wstring(static_cast<unsigned long>((status.dwTotalPhys >> 10) * 0.5));
}

TEST(VmOptionsTest, WildcardsResolveAndFractionSizesAreRewritten) {
    VmScenario vm;
    testvm::WriteJar(vm.launcher.Folder() / L"lib\\only.jar", {L"com/example/App"});
    Configure(vm, L"\\lib\\*.jar;C:\\absent.jar;\\absent.jar", L"-Xmx50P -Xss1m");
    const std::vector<std::wstring> strings = RunForOptions(vm);
    ASSERT_EQ(strings.size(), 5u) << vm.Log().Describe(L"OPTION");
    EXPECT_EQ(strings[0], L"-Djava.class.path=" + vm.launcher.Folder() / L"lib\\only.jar;C:\\absent.jar;");
    EXPECT_EQ(strings[1], L"-Xmx" + HalfThePhysicalMemory() + L"K");
    EXPECT_EQ(strings[2], L"-Xss1m");
}

// The launcher's own folder variable names files beside the executable
// whatever the current directory is; a value the caller gave it is replaced.
TEST(VmOptionsTest, TheExecutableFolderVariableNamesTheLaunchersFolder) {
    VmScenario vm;
    testvm::WriteJar(vm.launcher.Folder() / L"lib\\only.jar", {L"com/example/App"});
    Configure(vm, L"%TAVO_EXE_DIR%\\lib\\*.jar", L"-Dhome=%tavo_exe_dir%");
    const e2e::TempFolder elsewhere;
    RunOptions options;
    options.arguments = L"-nosplash";
    options.currentDirectory = elsewhere.Path();
    options.environment = {{L"TAVO_EXE_DIR", L"C:\\elsewhere"}};
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    const std::vector<std::wstring> strings = OptionStrings(vm);
    ASSERT_GE(strings.size(), 2u) << vm.Log().Describe(L"OPTION");
    std::wstring folder = vm.launcher.Folder().Path();
    folder.pop_back();
    EXPECT_EQ(strings[0], L"-Djava.class.path=" + folder + L"\\lib\\only.jar;");
    EXPECT_EQ(strings[1], L"-Dhome=" + folder);
}

TEST(VmOptionsTest, AClassPathThatResolvesToNothingShowsMessage209) {
    VmScenario vm;
    Configure(vm, L"\\lib\\*.jar;\\absent.jar", L"-Xmx64m");
    RunOptions options;
    options.arguments = L"-nosplash";
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    ASSERT_FALSE(result.messageBoxes.empty());
    EXPECT_EQ(result.messageBoxes[0].text, e2e::LauncherMessage(kMsgNoClassPath));
    EXPECT_EQ(result.messageBoxes[0].owner, nullptr);
    // Nothing after the class path is added once it is found empty.
    for (const std::wstring& option : OptionStrings(vm)) {
        EXPECT_NE(option.rfind(L"-Djava.class.path=", 0), 0u) << option;
        EXPECT_NE(option, L"-Xmx64m");
    }
}

// A value from a "+" section alone starts with a blank, which must not become
// an empty option: a VM that does not ignore unknown options rejects it.
TEST(VmOptionsTest, ParametersFromAPlusSectionAloneGiveNoEmptyOption) {
    VmScenario vm;
    vm.launcher.WriteIni(e2e::Ini()
                             .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                             .Set(e2e::kRuntimeSection, L"JRE Path", vm.launcher.Folder() / L"jre")
                             .Set(L"Java Runtime Environment+", L"Virtual Machine Parameters", L"-Xmx64m \"\" -Dx=1")
                             .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar"));
    const std::vector<std::wstring> strings = RunForOptions(vm);
    ASSERT_EQ(strings.size(), 5u) << vm.Log().Describe(L"OPTION");
    EXPECT_EQ(strings[1], L"-Xmx64m");
    EXPECT_EQ(strings[2], L"-Dx=1");
    EXPECT_EQ(vm.Log().First(L"JNI_CreateJavaVM")->Get(L"result"), L"0");
}

}  // namespace
