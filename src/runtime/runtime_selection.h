// Which registered runtimes qualify by version, and which one is chosen.
#pragma once

#include "config/launcher_settings.h"
#include "text/runtime/java_version.h"

#include <optional>
#include <string>
#include <vector>

namespace tavo::runtime {

// One registry entry that qualified during a search.
struct JavaRuntime {
    text::JavaVersion version;  // from the name of the version subkey
    std::wstring home;    // runtime folder, ending in a backslash
    bool serverVm = false;  // its VM library lies in bin\server\ of the folder
    bool favoured = false;  // its kind and vendor are favoured
};

// Whether the version lies within the settings' minimum and, unless that is
// unset, maximum. An unset version (absent, or a text that does not parse)
// lies within no bound: it qualifies only when neither bound is set.
[[nodiscard]] bool IsWithinVersionBounds(const text::JavaVersion& version, const config::LauncherSettings& settings);

// Ranks the runtimes (favoured first when the settings favour a kind, server
// VMs first with FavorServer, then newest first; ties keep their order) and
// takes the first that a preferred-version pattern matches, trying the
// patterns in their written order, else the first of the ranking.
[[nodiscard]] std::optional<JavaRuntime> SelectRuntime(std::vector<JavaRuntime> runtimes,
                                                       const config::LauncherSettings& settings);

}  // namespace tavo::runtime
