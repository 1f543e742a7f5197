// Text rules for the folders of a runtime and for the search paths built
// from them; none of them looks at the disk or the environment.
#pragma once

#include <string>

namespace tavo::text {

// Cuts the text at its last backslash, levels times; a text without a
// backslash stays as it is. C:\Java\jre\bin\client\jvm.dll with 3 levels
// gives C:\Java\jre.
std::wstring StripPathLevels(const std::wstring& path, int levels);

// The runtime home with its trailing backslash: C:\Java\jre\bin\client\jvm.dll
// gives C:\Java\jre\.
std::wstring RuntimeHomeFolder(const std::wstring& vmLibraryPath);

// The "Library Path" value extended, before expansion, by the launcher's
// folder (directly, with no separator), ".", the process Path and the
// runtime's lib folder.
std::wstring LibraryPathText(const std::wstring& libraryPath, const std::wstring& executableFolder,
                             const std::wstring& vmLibraryPath);

// The new process Path before expansion: "System Path", the old Path, then
// the runtime's bin folder.
std::wstring ProcessPathText(const std::wstring& systemPath, const std::wstring& vmLibraryPath);

}  // namespace tavo::text
