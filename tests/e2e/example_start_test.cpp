// The shipped example settings file, with only a main class and a runtime
// filled in, starts the application; so does the vendor's guide's smallest
// settings file with a bundled runtime.
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The first ```ini block of the vendor's guide's section "### <title>".
std::string GuideIniBlock(const std::string& title) {
    std::istringstream text(e2e::ReadBinaryFile(std::wstring(testpaths::kSourceDir) + L"\\docs\\vendor-guide.md"));
    bool inside = false, code = false;
    std::string block;
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("### ", 0) == 0) inside = line == "### " + title;
        if (!inside) continue;
        if (!code && line == "```ini") {
            code = true;
        } else if (code && line == "```") {
            return block;
        } else if (code) {
            block += line + "\r\n";
        }
    }
    return block;
}

// Starts the launcher with the arguments; it ends with 0 and no message box.
testvm::Log RunWithoutFailure(const e2e::VmScenario& vm, const std::wstring& arguments) {
    e2e::RunOptions options;
    options.arguments = arguments;
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty()) << (result.messageBoxes.empty() ? L"" : result.messageBoxes[0].text);
    return vm.Log();
}

TEST(ExampleStartTest, TheExampleWithMainClassAndRuntimeRunsMain) {
    e2e::VmScenario vm;
    e2e::CopyFileTo(std::wstring(testpaths::kSourceDir) + L"\\release\\launcher.ini", vm.launcher.IniPath());
    const std::wstring ini = vm.launcher.IniPath();
    ASSERT_TRUE(WritePrivateProfileStringW(L"Java Runtime Environment", L"Main Class", L"com.example.App", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Java Runtime Environment", L"JRE Path",
                                           (vm.launcher.Folder() / L"jre").c_str(), ini.c_str()));
    // The example's class path is \lib\*.jar.
    testvm::WriteJar(vm.launcher.Folder() / L"lib\\app.jar", {L"com/example/App"});

    const testvm::Log log = RunWithoutFailure(vm, L"one two");
    const auto args = log.First(L"ARGS");
    ASSERT_TRUE(args) << log.Describe(L"OPTION");
    EXPECT_EQ(args->Get(L"count"), L"2");
    EXPECT_EQ(args->Get(L"arg0") + L" " + args->Get(L"arg1"), L"one two");
    std::wstring classPath;
    for (const testvm::Record& option : log.All(L"OPTION")) {
        if (option.Get(L"string").rfind(L"-Djava.class.path=", 0) == 0) classPath = option.Get(L"string");
    }
    EXPECT_EQ(classPath, L"-Djava.class.path=" + vm.launcher.Folder() / L"lib\\app.jar;");
    EXPECT_EQ(vm.Violations(), L"");
}

// As shipped, a start handed to the 64-bit pair ends with the pair's exit
// code: one that fails there (a main class that does not exist: the pair
// shows 215 and the runtime's launcher helper ends it with 1) fails here too,
// instead of reaching the shell as success.
TEST(ExampleStartTest, AStartThatFailsInThePairFailsHereToo) {
    e2e::VmScenario vm{testvm::Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherExe(), testpaths::kTwinBinDir};
    vm.script.LauncherHelper();
    const std::wstring ini = vm.launcher.IniPath();
    e2e::CopyFileTo(std::wstring(testpaths::kSourceDir) + L"\\release\\launcher.ini", ini);
    ASSERT_TRUE(WritePrivateProfileStringW(L"Java Runtime Environment", L"Main Class", L"com.example.Gone", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Java Runtime Environment", L"JRE Path",
                                           (vm.launcher.Folder() / L"jre").c_str(), ini.c_str()));
    // The pair the example names, with a copy of the settings file.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Application", L"Pair Product", L"launcher64.exe", ini.c_str()));
    e2e::CopyFileTo(e2e::Launcher64Exe(), vm.launcher.Folder() / L"launcher64.exe");
    e2e::CopyFileTo(ini, vm.launcher.Folder() / L"launcher64.ini");
    testvm::WriteJar(vm.launcher.Folder() / L"lib\\app.jar", {L"com/example/App"});

    e2e::RunOptions options;
    options.arguments = L"-nosplash";
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.processes.size(), 2u) << "the pair did not take over";
    EXPECT_EQ(result.exitCode, 1u);
    std::wstring notFound = e2e::LauncherMessage(kMsgMainClassNotFound);
    notFound.replace(notFound.find(L"%s"), 2, L"com.example.Gone");
    EXPECT_EQ(result.MessageTexts(), std::vector<std::wstring>{notFound});
    EXPECT_EQ(vm.Log().Count(L"JNI_CreateJavaVM"), 1u);
    EXPECT_EQ(vm.Violations(), L"");
}

TEST(ExampleStartTest, TheGuidesSmallestSettingsFileRunsMainInTheBundledRuntime) {
    e2e::VmScenario vm;  // the VM in jre\bin\client\jvm.dll
    const std::string ini = GuideIniBlock("The settings file");
    ASSERT_NE(ini, "");
    e2e::WriteBinaryFile(vm.launcher.IniPath(), ini);
    // A bundled runtime is known by its bin\java.dll.
    vm.launcher.WriteFile(L"jre\\bin\\java.dll", L"");
    testvm::WriteJar(vm.launcher.Folder() / L"lib\\app.jar", {L"com/example/app/Main"});
    vm.script.Class(L"com/example/app/Main").Main().RecordArgs();

    const testvm::Log log = RunWithoutFailure(vm, L"file.txt");
    const auto args = log.First(L"ARGS");
    ASSERT_TRUE(args) << log.Describe(L"OPTION");
    EXPECT_EQ(args->Get(L"class"), L"com/example/app/Main");
    EXPECT_EQ(args->Get(L"arg0"), L"file.txt");
    EXPECT_EQ(vm.Violations(), L"");
}

}  // namespace
