// The shipped example settings file, with only a main class and a runtime
// filled in, starts the application.
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

namespace {

TEST(ExampleStartTest, TheExampleWithMainClassAndRuntimeRunsMain) {
    e2e::VmScenario vm;
    e2e::CopyFileTo(std::wstring(testpaths::kSourceDir) + L"\\release\\launcher.ini", vm.launcher.IniPath());
    const std::wstring ini = vm.launcher.IniPath();
    ASSERT_TRUE(WritePrivateProfileStringW(L"Java Runtime Environment", L"Main Class", L"com.example.App", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Java Runtime Environment", L"JRE Path",
                                           (vm.launcher.Folder() / L"jre").c_str(), ini.c_str()));
    // The example's class path is \lib\*.jar.
    testvm::WriteJar(vm.launcher.Folder() / L"lib\\app.jar", {L"com/example/App"});

    e2e::RunOptions options;
    options.arguments = L"one two";
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty()) << (result.messageBoxes.empty() ? L"" : result.messageBoxes[0].text);
    const testvm::Log log = vm.Log();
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

}  // namespace
