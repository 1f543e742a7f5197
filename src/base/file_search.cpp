#include "base/file_search.h"

#include "base/win_handles.h"

bool PathExists(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    UniqueFind search(FindFirstFileW(path.c_str(), &found));
    return static_cast<bool>(search);
}

bool ListSubfolders(const std::wstring& folder, std::vector<std::wstring>& names) {
    names.clear();
    WIN32_FIND_DATAW found;
    UniqueFind search(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found,
                                       FindExSearchLimitToDirectories, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!search) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    }
    do {
        // The limit to folders is only a hint to the file system.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) names.emplace_back(found.cFileName);
    } while (FindNextFileW(search.Get(), &found));
    return true;
}
