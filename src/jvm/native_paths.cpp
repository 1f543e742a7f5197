#include "jvm/native_paths.h"

#include "base/ansi_text.h"
#include "base/environment_text.h"
#include "config/launcher_settings.h"
#include "config/settings_paths.h"
#include "text/runtime_paths.h"

#include <windows.h>

namespace {

// "Library Path", extended and expanded, as java.library.path.
std::string LibraryPathOption(const std::wstring& vmLibraryPath, const std::wstring& setting) {
    std::wstring executableFolder;
    ExecutableFolder(executableFolder);
    std::wstring libraryPath = LibraryPathText(setting, executableFolder, vmLibraryPath);
    ExpandEnvironmentText(libraryPath);
    return ToThreadAnsi(L"-Djava.library.path=" + libraryPath);
}

void RewriteProcessPath(const std::wstring& vmLibraryPath, const std::wstring& systemPath) {
    std::wstring path = ProcessPathText(systemPath, vmLibraryPath);
    ExpandEnvironmentText(path);
    SetEnvironmentVariableW(L"Path", path.c_str());
}

}  // namespace

void SetRuntimeEnvironment(const std::wstring& vmLibraryPath) {
    SetEnvironmentVariableW(L"TAVO_JVM_PATH", vmLibraryPath.c_str());
    SetEnvironmentVariableW(L"TAVO_JVM_HOME", StripPathLevels(vmLibraryPath, 3).c_str());
}

void PrepareNativePaths(const std::wstring& vmLibraryPath, const LauncherSettings& settings,
                        std::vector<std::string>& vmOptions) {
    SetRuntimeEnvironment(vmLibraryPath);
    if (!settings.libraryPath.empty()) vmOptions.push_back(LibraryPathOption(vmLibraryPath, settings.libraryPath));
    RewriteProcessPath(vmLibraryPath, settings.systemPath);
}
