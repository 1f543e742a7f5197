// The folder of this DLL: the test writes the script there and reads the log.
#pragma once

#include <string>

namespace testvm {

// Full path of the folder, with a trailing backslash.
const std::wstring& ModuleFolder();

// Returns once the file (a name) exists in the folder: the test writes it
// when what the VM waits for has happened.
void SleepUntilFileBeside(const std::wstring& name);

}  // namespace testvm
