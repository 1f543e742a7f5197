#include "launcher/working_directory.h"

#include "config/settings_paths.h"

#include <windows.h>

void OverrideWorkingDirectory() {
    std::wstring module;
    if (!ModulePath(module)) return;
    const size_t slash = module.rfind(L'\\');
    if (slash == std::wstring::npos || slash < 1) return;
    SetCurrentDirectoryW(module.substr(0, slash).c_str());
}
