// How the launcher loads libraries at run time: none of them, and none of
// the libraries they depend on, comes from the executable's folder or the
// current directory, where a downloads folder may hold anything.
#pragma once

#include <windows.h>

#include <string>

// A Windows library by its file name ("shell32.dll"), from the system folder
// only. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A library of a Java runtime by its full path. Its dependencies come from
// its own folder, from dependencyFolder (the runtime's bin folder) and from
// the system folder, for this load only. Null with the Windows error of the
// load when it fails.
HMODULE LoadRuntimeLibrary(const std::wstring& path, const std::wstring& dependencyFolder);

// The form LoadRuntimeLibrary takes on Windows without the LOAD_LIBRARY_SEARCH
// flags: the library's own folder first, and for this load the DLL folder
// set to dependencyFolder, which takes the current directory's place in the
// search (Wine keeps the current directory for an empty DLL folder).
HMODULE LoadRuntimeLibraryWithAlteredSearchPath(const std::wstring& path, const std::wstring& dependencyFolder);
