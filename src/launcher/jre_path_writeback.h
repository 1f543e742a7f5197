// Remembering a runtime folder the user picked as "JRE Path".
#pragma once

#include "config/launcher_settings.h"
#include "launcher/pair_relaunch.h"

#include <string>

namespace tavo::launcher {

// Writes the folder into the per-user settings file of the launcher when it
// can start the runtime, and into that of the pair executable when the pair
// can; in service mode into their main settings files instead. A file that
// names a runtime its executable cannot start would fail every later start
// of that executable without the dialog. Failing writes are ignored.
// executable is the launcher's path.
void WriteBackJrePath(const config::LauncherSettings& settings, const std::wstring& executable,
                      const std::wstring& folder, RuntimeHosts hosts);

}  // namespace tavo::launcher
