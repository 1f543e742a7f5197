#include "config/settings_paths.h"

#include "base/environment_text.h"
#include "text/path_rules.h"
#include "ui/error_report.h"

#include <windows.h>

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
    ReportMessage(kMsgWindowsError, {LoadMessageText(kMsgNoModulePath), error});
    path.clear();
    return false;
}

bool ExecutableFolder(std::wstring& folder) {
    std::wstring module;
    if (!ModulePath(module)) {
        folder.clear();
        return false;
    }
    folder = FolderOf(module);
    return true;
}

std::wstring ExecutableFolderNoSlash() {
    std::wstring folder;
    if (ExecutableFolder(folder) && !folder.empty()) folder.pop_back();
    return folder;
}

void OverrideWorkingDirectory() {
    std::wstring module;
    if (!ModulePath(module)) return;
    const size_t slash = module.rfind(L'\\');
    if (slash == std::wstring::npos || slash < 1) return;
    // A folder that cannot be made current is ignored.
    SetCurrentDirectoryW(module.substr(0, slash).c_str());
}

bool MainSettingsPath(std::wstring& path) {
    std::wstring module;
    if (!ModulePath(module)) {
        path.clear();
        return false;
    }
    return SiblingIniPath(module, path);
}

std::wstring UserSettingsPath(const std::wstring& executablePath, const std::wstring& productName,
                              const std::wstring& productCode, bool createFolders) {
    // An application-data folder as long as MAX_PATH or longer counts as none.
    std::wstring appData = EnvironmentValue(L"APPDATA");
    if (appData.size() >= MAX_PATH) appData.clear();
    if (createFolders) {
        std::wstring folder = appData;
        folder.append(L"\\").append(ProductFolderName(productName));
        CreateDirectoryW(folder.c_str(), nullptr);
        folder.append(L"\\").append(productCode);
        CreateDirectoryW(folder.c_str(), nullptr);
    }
    return UserSettingsPathIn(appData, executablePath, productName, productCode);
}

bool PairSettingsPath(const std::wstring& pairProduct, std::wstring& path) {
    return SiblingIniPath(pairProduct, path);
}
