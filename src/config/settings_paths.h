// Where the executable and its settings files are.
#pragma once

#include <string>

namespace tavo::config {

// Full path of the running executable, read once per start (LauncherApp
// keeps it) and passed to whatever needs it or its folder. False when it
// cannot be read: message 202 (208) is shown.
[[nodiscard]] bool ModulePath(std::wstring& path);
// The folder of the executable's path, up to and including its last
// backslash (C:\App\ for C:\App\tool.exe).
std::wstring ExecutableFolder(const std::wstring& modulePath);
// The same without its trailing backslash (C:\App).
std::wstring ExecutableFolderNoSlash(const std::wstring& modulePath);

// Makes the executable's folder (without its trailing backslash) the current
// directory.
void OverrideWorkingDirectory(const std::wstring& executable);
// The settings file beside the executable: its path with "ini" after the
// last period; false (nothing shown) when the path has no period.
[[nodiscard]] bool MainSettingsPath(const std::wstring& executable, std::wstring& path);
// The per-user settings file of an executable under %APPDATA%.
std::wstring UserSettingsPath(const std::wstring& executablePath, const std::wstring& productName,
                              const std::wstring& productCode, bool createFolders);
// The settings file of the pair executable.
[[nodiscard]] bool PairSettingsPath(const std::wstring& pairProduct, std::wstring& path);

}  // namespace tavo::config
