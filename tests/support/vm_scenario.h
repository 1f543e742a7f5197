// A launcher in a fresh folder with a test VM as its runtime: the VM sits at
// <folder>\jre\<vmSubPath>, the INI names it as "JRE Path", the main class
// com.example.App and the class path entry \app.jar.
#pragma once

#include "launcher_driver.h"
#include "testvm_fixture.h"

#include <string>

namespace e2e {

class VmScenario {
public:
    explicit VmScenario(testvm::Variant variant = testvm::Variant::Full,
                        const std::wstring& vmSubPath = L"bin\\client\\jvm.dll",
                        const std::wstring& launcherExe = LauncherExe(), const std::wstring& vmBinDir = L"");

    // Writes the INI; the texts are extra lines (each ended by "\r\n") of the
    // sections "Java Runtime Environment" and "Application".
    void Configure(const std::wstring& runtimeLines = L"", const std::wstring& applicationLines = L"") const;
    // The INI text Configure writes, for a second launcher of the same folder.
    std::wstring IniText(const std::wstring& runtimeLines = L"", const std::wstring& applicationLines = L"") const;
    // The settings every scenario starts from: the main class, "JRE Path"
    // naming the test VM's runtime, the class path.
    Ini Settings(const std::wstring& mainClass = L"com.example.App") const;

    // Writes the script beside the VM and \app.jar with the script's classes,
    // and starts the launcher.
    RunResult Run(const RunOptions& options = {}) const;

    testvm::Log Log() const { return testvm::ReadLogBeside(vmPath); }
    // Every strict-mode violation the VM logged, as text (empty: none).
    std::wstring Violations() const;

    LauncherSandbox launcher;
    std::wstring vmPath;
    // The application's classes; by default com/example/App with a main that
    // records its arguments.
    testvm::Script script;
};

// The VM of the scenario saw no broken rule of JNI and no call it did not
// expect.
void ExpectCleanVm(const VmScenario& vm);

}  // namespace e2e
