#include "base/system_library.h"

#include "base/path_names.h"
#include "text/paths/path_components.h"

namespace tavo::base {

namespace {

// Windows before the update that brought the LOAD_LIBRARY_SEARCH flags
// (Vista, 7 and Server 2008 without it) lacks these two entry points and
// rejects the flags.
struct DllDirectoryCalls {
    decltype(&::AddDllDirectory) add = nullptr;
    decltype(&::RemoveDllDirectory) remove = nullptr;
};

DllDirectoryCalls FindDllDirectoryCalls() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    DllDirectoryCalls calls;
    if (!kernel) return calls;
    calls.add = reinterpret_cast<decltype(calls.add)>(reinterpret_cast<void*>(GetProcAddress(kernel, "AddDllDirectory")));
    calls.remove = reinterpret_cast<decltype(calls.remove)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "RemoveDllDirectory")));
    return calls;
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace

// The launcher sets no DLL folder of its own, so the default is what comes
// back after the load.
HMODULE LoadRuntimeLibraryWithAlteredSearchPath(const std::wstring& path, const std::wstring& dependencyFolder) {
    SetDllDirectoryW(dependencyFolder.c_str());
    HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = GetLastError();
    SetDllDirectoryW(nullptr);
    SetLastError(error);
    return library;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library || GetLastError() != ERROR_INVALID_PARAMETER) return library;
    // A Windows that rejects the flag: the system folder's full path.
    const std::wstring folder = SystemFolder();
    return folder.empty() ? nullptr : LoadLibraryExW((folder + L'\\' + name).c_str(), nullptr, 0);
}

HMODULE LoadRuntimeLibrary(const std::wstring& path, const std::wstring& dependencyFolder) {
    // Both forms need full paths (the library's own folder joins the search
    // only so); a relative one means the current directory, as it does for
    // LoadLibraryW. AddDllDirectory takes no long-path prefix (Wine refuses
    // it with error 87), so the folder goes in its plain form.
    const std::wstring library = FullPathName(path);
    const std::wstring folder = text::WithoutLongPathPrefix(FullPathName(dependencyFolder));
    const DllDirectoryCalls calls = FindDllDirectoryCalls();
    if (!calls.add || !calls.remove) return LoadRuntimeLibraryWithAlteredSearchPath(library, folder);
    const DLL_DIRECTORY_COOKIE cookie = folder.empty() ? nullptr : calls.add(folder.c_str());
    HMODULE module = LoadLibraryExW(
        library.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS);
    const DWORD error = GetLastError();
    if (cookie) calls.remove(cookie);
    SetLastError(error);
    return module;
}

}  // namespace tavo::base
