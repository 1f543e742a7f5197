#include "vm_scenario.h"

#include "test_paths.h"

#include <gtest/gtest.h>

namespace e2e {

VmScenario::VmScenario(testvm::Variant variant, const std::wstring& vmSubPath, const std::wstring& launcherExe,
                       const std::wstring& vmBinDir)
    : launcher(L"launcher", launcherExe), vmPath(launcher.Folder() / (L"jre\\" + vmSubPath)) {
    testvm::CopyVm(variant, vmPath, vmBinDir.empty() ? std::wstring(testpaths::kBinDir) : vmBinDir);
    script.Class(L"com/example/App").Main().RecordArgs();
    testvm::WriteJar(launcher.Folder() / L"app.jar", script.ClassNames());
}

Ini VmScenario::Settings(const std::wstring& mainClass) const {
    return Ini()
        .Set(kRuntimeSection, L"Main Class", mainClass)
        .Set(kRuntimeSection, L"JRE Path", launcher.Folder() / L"jre")
        .Set(kClassPathSection, L"Class Path", L"\\app.jar");
}

std::wstring VmScenario::IniText(const std::wstring& runtimeLines, const std::wstring& applicationLines) const {
    Ini ini = Ini()
                  .Set(kRuntimeSection, L"Main Class", L"com.example.App")
                  .Set(kRuntimeSection, L"JRE Path", launcher.Folder() / L"jre")
                  .Lines(kRuntimeSection, runtimeLines)
                  .Set(kClassPathSection, L"Class Path", L"\\app.jar")
                  .Lines(kApplicationSection, applicationLines);
    return ini;
}

void VmScenario::Configure(const std::wstring& runtimeLines, const std::wstring& applicationLines) const {
    launcher.WriteIni(IniText(runtimeLines, applicationLines));
}

RunResult VmScenario::Run(const RunOptions& options) const {
    script.WriteBeside(vmPath);
    testvm::WriteJar(launcher.Folder() / L"app.jar", script.ClassNames());
    return launcher.Run(options);
}

std::wstring VmScenario::Violations() const { return Log().Describe(L"VIOLATION"); }

void ExpectCleanVm(const VmScenario& vm) {
    EXPECT_EQ(vm.Violations(), L"");
    EXPECT_EQ(vm.Log().Describe(L"UNEXPECTED"), L"");
}

}  // namespace e2e
