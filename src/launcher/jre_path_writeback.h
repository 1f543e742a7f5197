// Remembering a runtime folder the user picked as "JRE Path".
#pragma once

#include "config/launcher_settings.h"

#include <string>

// Writes the folder into the per-user settings files of the launcher and of
// the pair executable, or in service mode into their main settings files.
// Failing writes are ignored.
void WriteBackJrePath(const LauncherSettings& settings, const std::wstring& folder);
