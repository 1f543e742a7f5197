#include "jvm/native_paths.h"

#include "base/environment_text.h"
#include "config/launcher_settings.h"
#include "config/settings_paths.h"
#include "jvm/vm_session.h"
#include "text/runtime/runtime_paths.h"

#include <windows.h>

namespace tavo::jvm {

namespace {

// "Library Path", extended, as java.library.path; the option expands it.
bool AddLibraryPathOption(VmSession& vm, const std::wstring& vmLibraryPath, const std::wstring& setting,
                          const std::wstring& executable) {
    return vm.AddPathOption(L"-Djava.library.path=" +
                            text::LibraryPathText(setting, config::ExecutableFolder(executable), vmLibraryPath));
}

void RewriteProcessPath(const std::wstring& vmLibraryPath, const std::wstring& systemPath) {
    std::wstring path = text::ProcessPathText(systemPath, vmLibraryPath);
    base::ExpandEnvironmentText(path);
    SetEnvironmentVariableW(L"Path", path.c_str());
}

}  // namespace

void SetRuntimeEnvironment(const std::wstring& vmLibraryPath) {
    SetEnvironmentVariableW(L"TAVO_JVM_PATH", vmLibraryPath.c_str());
    SetEnvironmentVariableW(L"TAVO_JVM_HOME", text::StripPathLevels(vmLibraryPath, 3).c_str());
}

bool PrepareNativePaths(VmSession& vm, const std::wstring& vmLibraryPath, const config::LauncherSettings& settings,
                        const std::wstring& executable) {
    SetRuntimeEnvironment(vmLibraryPath);
    if (!settings.libraryPath.empty() && !AddLibraryPathOption(vm, vmLibraryPath, settings.libraryPath, executable)) {
        return false;
    }
    RewriteProcessPath(vmLibraryPath, settings.systemPath);
    return true;
}

}  // namespace tavo::jvm
