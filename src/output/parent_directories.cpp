#include "output/parent_directories.h"

#include "base/file_search.h"
#include "text/paths/path_components.h"

#include <windows.h>

#include <vector>

namespace tavo::output {

unsigned long RemoveEmptyDirectory(const std::wstring& directory) {
    const std::wstring target =
        directory.size() >= MAX_PATH && !text::HasLongPathPrefix(directory) ? L"\\\\?\\" + directory : directory;
    return RemoveDirectoryW(target.c_str()) ? ERROR_SUCCESS : GetLastError();
}

unsigned long CreateParentDirectories(const std::wstring& path) {
    // An existing file needs nothing; a relative path is not searched for.
    if (text::IsAbsolutePath(path) && base::PathExists(path)) return ERROR_SUCCESS;
    const bool network = text::IsUncPath(path);
    const std::vector<std::wstring> parts = text::SplitPathComponents(path);
    DWORD lastError = ERROR_SUCCESS;
    std::wstring current = parts.front();
    bool currentMadeHere = false;
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        std::wstring directory = current + L'\\' + parts[i];
        const bool made = CreateDirectoryW(directory.c_str(), nullptr) != FALSE;
        if (!made) {
            lastError = GetLastError();
            // A share may refuse its own level and still take folders below.
            if (lastError != ERROR_ALREADY_EXISTS && !network) {
                if (currentMadeHere) RemoveEmptyDirectory(current);
                return lastError;
            }
        }
        current = std::move(directory);
        currentMadeHere = made;
    }
    return lastError == ERROR_ALREADY_EXISTS ? ERROR_SUCCESS : lastError;
}

}  // namespace tavo::output
