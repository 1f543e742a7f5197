// Assembly of the VM option list from the settings file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ClassArchive;
struct ClassArchiveRequest;
struct JavaOutputFiles;
class LayeredSettings;
class VmSession;

// Adds the class path option and the "Virtual Machine Parameters" to the
// session's options, reads the output and error files and appends the "Cmd"
// tokens to the arguments, all from the main settings file's reader (null
// when its path could not be formed); then the class archive's options, as
// the request asks. False without a reader, or when the class path is empty
// (message shown).
bool AssembleVmOptions(LayeredSettings* settings, VmSession& vm, std::vector<std::wstring>& arguments,
                       JavaOutputFiles& outputFiles, ClassArchive& archive,
                       const ClassArchiveRequest& request);

// Removes the quotes of one VM parameter, rewrites the fraction form of the
// size options, captures an -Xss stack size into stackSize, and appends the
// parameter to list, unless it is empty.
void AddVmParameter(std::wstring token, std::vector<std::wstring>& list,
                    std::uint32_t& stackSize);
