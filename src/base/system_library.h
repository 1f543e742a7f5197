// Libraries bound at run time: a start loads a library only when a path
// that needs it runs. None of them, and none of the libraries they depend on,
// comes from the executable's folder or the current directory, where a
// downloads folder may hold anything.
#pragma once

#include "base/win_handles.h"

#include <string>

namespace tavo::base {

// A Windows library by its file name ("shell32.dll"), from the system folder
// only. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A library of a Java runtime by its path; a relative path, and a relative
// dependencyFolder, lie in the current directory. Its dependencies come from
// its own folder, from dependencyFolder (the runtime's bin folder) and from
// the system folder, for this load only. Null with the Windows error of the
// load when it fails.
HMODULE LoadRuntimeLibrary(const std::wstring& path, const std::wstring& dependencyFolder);

// The form LoadRuntimeLibrary takes on Windows without the LOAD_LIBRARY_SEARCH
// flags, for full paths: the library's own folder first, and for this load
// the DLL folder set to dependencyFolder, which takes the current directory's
// place in the search (Wine keeps the current directory for an empty DLL
// folder).
HMODULE LoadRuntimeLibraryWithAlteredSearchPath(const std::wstring& path, const std::wstring& dependencyFolder);

// GetProcAddress gives a generic function address; the entry point is
// returned with its real type. Null when the library lacks it.
template <typename Function>
Function EntryPoint(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// A system library from the system folder, loaded for the object's life.
class SystemLibrary {
public:
    SystemLibrary() = default;
    explicit SystemLibrary(const wchar_t* name) { Load(name); }
    // Loads the library from the system folder, in place of any held before.
    void Load(const wchar_t* name) { module_.Reset(LoadSystemLibrary(name)); }

    explicit operator bool() const { return static_cast<bool>(module_); }
    // Null when the library is not loaded or lacks the entry point.
    template <typename Function>
    Function Find(const char* name) const {
        return module_ ? EntryPoint<Function>(module_.Get(), name) : nullptr;
    }

private:
    UniqueModule module_;
};

}  // namespace tavo::base
