// Where a runtime folder keeps its VM library.
#pragma once

#include "config/launcher_settings.h"

#include <string>

namespace tavo::runtime {

struct VmLibrary {
    std::wstring path;  // full path of the jvm.dll; empty when none was found
    bool serverVm = false;  // the library sits under bin\server\ (a server VM)
};

// Probes the sub-paths of the VM type's order below home (a folder ending
// in a backslash) and returns the first that exists; home's bin folder is
// listed once, and only the folders of the order that it holds are probed.
VmLibrary FindVmLibrary(const std::wstring& home, config::JvmType jvmType);

}  // namespace tavo::runtime
