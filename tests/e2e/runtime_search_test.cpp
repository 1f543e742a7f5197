// The order in which the launcher takes its runtime: "JRE Path", the runtime
// beside the executable, the registry in the launcher's own view and then,
// for the pair executable, in the 64-bit view. Which source won shows in
// whether the start went to the pair: a 64-bit VM library from "JRE Path" or
// a runtime of the 64-bit registry view hand it over, while a local runtime
// and a runtime of the own view never do.
#include "launcher_driver.h"
#include "registry_fixture.h"
#include "runtime_layout.h"

#include <gtest/gtest.h>

namespace {

enum class JrePath { None, WithoutVmLibrary, X86, X64 };
enum class Local { None, InFolder, InJreFolder, WithoutVmLibrary, InCurrentDirectoryOnly };
enum class Registered { None, In64BitView, InOwnView, InBothViews, X64ImageInOwnView };

struct SourceCase {
    const char* name;
    JrePath jrePath;
    Local local;
    Registered registered;
    bool pairStarted;
};

const std::wstring kRegistryKey = L"Software\\JavaSoft\\Java Runtime Environment\\";
const wchar_t* const kClient = L"bin\\client\\jvm.dll";
const wchar_t* const kJavaDll = L"bin\\java.dll";
constexpr DWORD kPairExitCode = 17;

class RuntimeSources : public testing::TestWithParam<SourceCase> {
protected:
    void LayOutJrePath(JrePath jrePath, std::wstring& settings) {
        if (jrePath == JrePath::None) return;
        const std::wstring home = runtimes.Path() + L"configured\\";
        if (jrePath == JrePath::WithoutVmLibrary) e2e::LayOutRuntime(home, {kJavaDll});
        if (jrePath == JrePath::X86) e2e::LayOutRuntime(home, {kJavaDll, kClient}, e2e::X86Image());
        if (jrePath == JrePath::X64) e2e::LayOutRuntime(home, {kJavaDll, kClient}, e2e::X64Image());
        settings += L"JRE Path=" + runtimes.Path() + L"configured\r\n";
    }

    void LayOutLocal(Local local, e2e::RunOptions& options) {
        const std::wstring folder = launcher.Folder().Path();
        switch (local) {
            case Local::None: break;
            case Local::InFolder: e2e::LayOutRuntime(folder, {kJavaDll, kClient}); break;
            case Local::InJreFolder: e2e::LayOutRuntime(folder + L"jre\\", {kJavaDll, kClient}); break;
            case Local::WithoutVmLibrary: e2e::LayOutRuntime(folder, {kJavaDll}); break;
            case Local::InCurrentDirectoryOnly:
                e2e::LayOutRuntime(current.Path(), {kJavaDll, kClient});
                e2e::LayOutRuntime(current.Path() + L"jre\\", {kJavaDll, kClient});
                options.currentDirectory = current.Path();
                break;
        }
    }

    void Register(Registered registered) {
        if (registered == Registered::In64BitView || registered == Registered::InBothViews) {
            e2e::LayOutRuntime(runtimes / L"wide\\", {kClient}, e2e::X64Image());
            registry.AddRuntime(kRegistryKey, L"1.8.0_301", runtimes / L"wide", KEY_WOW64_64KEY);
        }
        if (registered == Registered::InOwnView || registered == Registered::InBothViews) {
            e2e::LayOutRuntime(runtimes / L"own\\", {kClient});
            registry.AddRuntime(kRegistryKey, L"1.7", runtimes / L"own");
        }
        if (registered == Registered::X64ImageInOwnView) {
            e2e::LayOutRuntime(runtimes / L"own64\\", {kClient}, e2e::X64Image());
            registry.AddRuntime(kRegistryKey, L"1.8", runtimes / L"own64");
        }
    }

    e2e::LauncherSandbox launcher;
    e2e::TempFolder runtimes;
    e2e::TempFolder current;
    e2e::RegistryFixture registry;
};

TEST_P(RuntimeSources, TakesTheFirstSourceThatHoldsAVmLibrary) {
    const SourceCase& c = GetParam();
    // The pair is an x86-64 image, as only such a pair is handed a start.
    e2e::CopyFileTo(e2e::TwinBinFile(L"pairprobe.exe"), launcher.Folder() / L"pair.exe");
    launcher.WriteFile(L"pair.exe.code", std::to_wstring(kPairExitCode));
    std::wstring runtimeSettings;
    e2e::RunOptions options;
    LayOutJrePath(c.jrePath, runtimeSettings);
    LayOutLocal(c.local, options);
    Register(c.registered);
    launcher.WriteIni(e2e::Ini()
                          .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                          .Lines(e2e::kRuntimeSection, runtimeSettings)
                          .Set(e2e::kApplicationSection, L"Pair Product", launcher.Folder() / L"pair.exe")
                          .Set(e2e::kApplicationSection, L"Pair Return Code", L"Yes"));

    const e2e::RunResult result = launcher.Run(options);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(e2e::FileExists(launcher.Folder() / L"pair.exe.log"), c.pairStarted);
    if (c.pairStarted) {
        EXPECT_EQ(result.exitCode, kPairExitCode);
    } else {
        EXPECT_NE(result.exitCode, kPairExitCode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Order, RuntimeSources,
    testing::Values(
        SourceCase{"JrePathBeforeLocal", JrePath::X64, Local::InFolder, Registered::None, true},
        SourceCase{"JrePathBeforeRegistry", JrePath::X86, Local::None, Registered::In64BitView, false},
        SourceCase{"JrePathWithoutVmLibraryFallsThrough", JrePath::WithoutVmLibrary, Local::None,
                   Registered::In64BitView, true},
        SourceCase{"LocalBeforeRegistry", JrePath::None, Local::InFolder, Registered::In64BitView, false},
        SourceCase{"LocalJreFolderBeforeRegistry", JrePath::None, Local::InJreFolder, Registered::In64BitView,
                   false},
        SourceCase{"LocalWithoutVmLibraryFallsThrough", JrePath::None, Local::WithoutVmLibrary,
                   Registered::In64BitView, true},
        SourceCase{"CurrentDirectoryHoldsNoLocalRuntime", JrePath::None, Local::InCurrentDirectoryOnly,
                   Registered::In64BitView, true},
        SourceCase{"OwnViewBefore64BitView", JrePath::None, Local::None, Registered::InBothViews, false},
        // Only the second pass hands over; the machine of a runtime from the
        // own view is not checked.
        SourceCase{"OwnViewNeverHandsOver", JrePath::None, Local::None, Registered::X64ImageInOwnView, false}),
    [](const testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

}  // namespace
