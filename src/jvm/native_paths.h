// The runtime's place in the process environment: TAVO_JVM_PATH,
// TAVO_JVM_HOME, the java.library.path option and the process Path.
#pragma once

#include <string>

namespace tavo::config {
struct LauncherSettings;
}  // namespace tavo::config

namespace tavo::jvm {

class VmSession;

// Publishes the runtime in the environment, adds the java.library.path option
// to the session when "Library Path" is set, and puts the runtime's bin
// folder on Path. executable is the launcher's path. False, with the message
// shown, when a folder of the library path cannot be passed to the VM: the
// start stops.
[[nodiscard]] bool PrepareNativePaths(VmSession& vm, const std::wstring& vmLibraryPath,
                                      const config::LauncherSettings& settings, const std::wstring& executable);

// Sets TAVO_JVM_PATH to the VM library and TAVO_JVM_HOME to the runtime home.
void SetRuntimeEnvironment(const std::wstring& vmLibraryPath);

}  // namespace tavo::jvm
