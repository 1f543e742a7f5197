// Windows libraries bound at run time: a start loads a library only when a
// path that needs it runs, and releases it with the object.
#pragma once

#include "base/library_loading.h"
#include "base/win_handles.h"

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
