#include "runtime/local_runtime.h"

#include "base/file_search.h"
#include "config/settings_paths.h"

std::wstring FindRuntimeIn(const std::wstring& folder) {
    for (const std::wstring& home : {folder, folder + L"jre\\"}) {
        if (PathExists(home + L"bin\\java.dll")) return home;
    }
    return std::wstring();
}

std::wstring FindLocalRuntime() {
    std::wstring folder;
    if (!ExecutableFolder(folder)) return std::wstring();
    return FindRuntimeIn(folder);
}
