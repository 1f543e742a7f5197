// The search through the runtimes that the vendors registered under
// HKEY_LOCAL_MACHINE.
#pragma once

#include "base/registry_keys.h"
#include "config/launcher_settings.h"
#include "runtime/runtime_selection.h"
#include "runtime/vendor_keys.h"

#include <optional>
#include <vector>

namespace tavo::runtime {

// Visits the vendor keys the settings allow, in order (with "Search Modern
// Runtimes", then the keys of today's vendors and JAVA_HOME), and selects one
// of the runtimes that qualified.
[[nodiscard]] std::optional<JavaRuntime> SearchRegistryRuntimes(const config::LauncherSettings& settings,
                                                                base::RegistryView view);

// Appends the runtimes of the key's version subkeys that lie within the
// version bounds and hold a VM library for the settings' VM type.
void CollectFromRegistryKey(const VendorKey& key, const config::LauncherSettings& settings, base::RegistryView view,
                            std::vector<JavaRuntime>& runtimes);

}  // namespace tavo::runtime
