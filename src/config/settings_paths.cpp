#include "config/settings_paths.h"

#include "base/environment_text.h"
#include "text/paths/path_rules.h"
#include "ui/error_report.h"

#include <windows.h>

namespace tavo::config {

bool ModulePath(std::wstring& path) {
    // A path may be longer than MAX_PATH (Windows allows 32767 characters). A
    // result that fills the buffer may be cut, so the buffer grows until the
    // path fits with room to spare.
    constexpr size_t kLongestPath = 32767;
    std::wstring buffer(MAX_PATH, L'\0');
    DWORD error = ERROR_INSUFFICIENT_BUFFER;
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &buffer[0], static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            error = GetLastError();
            break;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            path = std::move(buffer);
            return true;
        }
        if (buffer.size() > kLongestPath) break;
        buffer.resize(buffer.size() * 2);
    }
    ui::ReportWindowsError(kMsgNoModulePath, error);
    path.clear();
    return false;
}

std::wstring ExecutableFolder(const std::wstring& modulePath) { return text::FolderOf(modulePath); }

std::wstring ExecutableFolderNoSlash(const std::wstring& modulePath) {
    std::wstring folder = text::FolderOf(modulePath);
    if (!folder.empty()) folder.pop_back();
    return folder;
}

void OverrideWorkingDirectory(const std::wstring& executable) {
    const size_t slash = executable.rfind(L'\\');
    if (slash == std::wstring::npos || slash < 1) return;
    // A folder that cannot be made current is ignored.
    SetCurrentDirectoryW(executable.substr(0, slash).c_str());
}

bool MainSettingsPath(const std::wstring& executable, std::wstring& path) {
    return text::SiblingIniPath(executable, path);
}

std::wstring UserSettingsPath(const std::wstring& executablePath, const std::wstring& productName,
                              const std::wstring& productCode, bool createFolders) {
    // An application-data folder as long as MAX_PATH or longer counts as none.
    std::wstring appData = base::EnvironmentValue(L"APPDATA");
    if (appData.size() >= MAX_PATH) appData.clear();
    if (createFolders) {
        std::wstring folder = appData;
        folder.append(L"\\").append(text::ProductFolderName(productName));
        CreateDirectoryW(folder.c_str(), nullptr);
        folder.append(L"\\").append(productCode);
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    return text::UserSettingsPathIn(appData, executablePath, productName, productCode);
}

bool PairSettingsPath(const std::wstring& pairProduct, std::wstring& path) {
    return text::SiblingIniPath(pairProduct, path);
}

}  // namespace tavo::config
