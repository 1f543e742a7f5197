// Where the executable and its settings files are.
#pragma once

#include <string>

// Full path of the running executable. Shows message 202 (208) on failure.
bool ModulePath(std::wstring& path);
// ModulePath up to and including its last backslash.
bool ExecutableFolder(std::wstring& folder);

// The executable's folder without its trailing backslash (C:\App for
// C:\App\tool.exe); empty when the module path cannot be read.
std::wstring ExecutableFolderNoSlash();

// Makes the executable's folder (without its trailing backslash) the current
// directory; nothing changes when the module path cannot be read.
void OverrideWorkingDirectory();
// The settings file beside the executable.
bool MainSettingsPath(std::wstring& path);
// The per-user settings file of an executable under %APPDATA%.
std::wstring UserSettingsPath(const std::wstring& executablePath, const std::wstring& productName,
                              const std::wstring& productCode, bool createFolders);
// The settings file of the pair executable.
bool PairSettingsPath(const std::wstring& pairProduct, std::wstring& path);
