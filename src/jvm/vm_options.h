// Assembly of the VM option list from the settings file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::config {
struct JavaOutputFiles;
class LayeredSettings;
}  // namespace tavo::config

namespace tavo::jvm {

class ClassArchive;
struct ClassArchiveRequest;
class VmSession;

// What AssembleVmOptions came to. Without a reader or a class path the VM
// is still created with what there is (and then finds no main class); a
// class path that cannot be passed stops the start.
enum class OptionAssembly { Complete, Incomplete, Stopped };

// Adds the class path option and the "Virtual Machine Parameters" to the
// session's options, reads the output and error files and appends the "Cmd"
// tokens to the arguments, all from the main settings file's reader; then the
// class archive's options, as the request asks. Incomplete when the class
// path is empty (message 209 shown); Stopped when a class path entry cannot
// be passed (message shown).
[[nodiscard]] OptionAssembly AssembleVmOptions(config::LayeredSettings& reader, const std::wstring& executable,
                                               VmSession& vm, std::vector<std::wstring>& arguments,
                                               config::JavaOutputFiles& outputFiles, ClassArchive& archive,
                                               const ClassArchiveRequest& request);

// Removes the quotes of one VM parameter, rewrites the fraction form of the
// size options, captures an -Xss stack size into stackSize, and appends the
// parameter to list, unless it is empty.
void AddVmParameter(std::wstring token, std::vector<std::wstring>& list,
                    std::uint32_t& stackSize);

}  // namespace tavo::jvm
