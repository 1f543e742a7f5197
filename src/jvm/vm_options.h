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

// What AssembleVmOptions came to. Without a reader or a class path the VM
// is still created with what there is (and then finds no main class); a
// class path that cannot be passed stops the start.
enum class OptionAssembly { Complete, Incomplete, Stopped };

// Adds the class path option and the "Virtual Machine Parameters" to the
// session's options, reads the output and error files and appends the "Cmd"
// tokens to the arguments, all from the main settings file's reader (null
// when its path could not be formed); then the class archive's options, as
// the request asks. Incomplete without a reader, or when the class path is
// empty (message shown); Stopped when a class path entry cannot be passed
// (message shown).
[[nodiscard]] OptionAssembly AssembleVmOptions(LayeredSettings* settings, VmSession& vm,
                                               std::vector<std::wstring>& arguments, JavaOutputFiles& outputFiles,
                                               ClassArchive& archive, const ClassArchiveRequest& request);

// Removes the quotes of one VM parameter, rewrites the fraction form of the
// size options, captures an -Xss stack size into stackSize, and appends the
// parameter to list, unless it is empty.
void AddVmParameter(std::wstring token, std::vector<std::wstring>& list,
                    std::uint32_t& stackSize);
