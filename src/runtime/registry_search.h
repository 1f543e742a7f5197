// The search through the runtimes that the vendors registered under
// HKEY_LOCAL_MACHINE.
#pragma once

#include "config/launcher_settings.h"
#include "runtime/runtime_selection.h"
#include "runtime/vendor_keys.h"

#include <optional>
#include <vector>

// The process's own view of the registry, or the 64-bit one (which a 32-bit
// process on 64-bit Windows does not see by default).
enum class RegistryView { Default, Bits64 };

// Visits the vendor keys the settings allow, in order, and selects one of
// the runtimes that qualified.
std::optional<JavaRuntime> SearchRegistryRuntimes(const LauncherSettings& settings, RegistryView view);

// Appends the runtimes of the key's version subkeys that lie within the
// version bounds and hold a VM library for the settings' VM type.
void CollectFromRegistryKey(const VendorKey& key, const LauncherSettings& settings,
                            RegistryView view, std::vector<JavaRuntime>& runtimes);
