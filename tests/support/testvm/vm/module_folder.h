// The folder of this DLL: the test writes the script there and reads the log.
#pragma once

#include <string>

namespace testvm {

// Full path of the folder, with a trailing backslash.
const std::wstring& ModuleFolder();

}  // namespace testvm
