#include "jvm/native_paths.h"

#include "config/settings_paths.h"
#include "base/environment_text.h"
#include "jvm/runtime_paths.h"
#include "jvm/vm_options.h"
#include "launcher/launcher_app.h"

#include <windows.h>

namespace {

// Extends "Library Path" in place and hands it to the VM as java.library.path.
void AddLibraryPathOption(LauncherApp& app) {
    std::wstring& libraryPath = app.settings.libraryPath;
    std::wstring executableFolder;
    ExecutableFolder(executableFolder);
    libraryPath = LibraryPathText(libraryPath, executableFolder, app.vmLibraryPath);
    AddVmOption(app, L"-Djava.library.path=" + libraryPath);
    ExpandEnvironmentText(libraryPath);
}

void RewriteProcessPath(const LauncherApp& app) {
    std::wstring path = ProcessPathText(app.settings.systemPath, app.vmLibraryPath);
    ExpandEnvironmentText(path);
    SetEnvironmentVariableW(L"Path", path.c_str());
}

}  // namespace

void SetRuntimeEnvironment(const std::wstring& vmLibraryPath) {
    SetEnvironmentVariableW(L"TAVO_JVM_PATH", vmLibraryPath.c_str());
    SetEnvironmentVariableW(L"TAVO_JVM_HOME", StripPathLevels(vmLibraryPath, 3).c_str());
}

void PrepareNativePaths(LauncherApp& app) {
    SetRuntimeEnvironment(app.vmLibraryPath);
    if (!app.settings.libraryPath.empty()) AddLibraryPathOption(app);
    RewriteProcessPath(app);
}
