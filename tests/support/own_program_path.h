// The path of the running program, for the stand-in programs that keep
// their records beside themselves.
#pragma once

#include <windows.h>

#include <string>

inline std::wstring OwnProgramPath() {
    wchar_t path[MAX_PATH];
    return std::wstring(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
}
