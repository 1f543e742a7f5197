// "Search Modern Runtimes": the runtimes that today's vendors register under
// keys of their own (machine-wide, and for the current user where their
// installers can install for one user), and the one JAVA_HOME names. Each becomes a candidate of
// the registry search with the kind and vendor rules of a JavaSoft runtime.
#pragma once

#include "base/registry_keys.h"
#include "config/launcher_settings.h"
#include "runtime/runtime_selection.h"

#include <vector>

namespace tavo::runtime {

// Appends the qualifying runtimes of the vendors' keys in the view, then the
// runtime of JAVA_HOME. Of the current user's keys and JAVA_HOME, which both
// views share, a runtime joins when its VM library suits the pass: in the own
// view one for this executable's processor, in the 64-bit view one for another.
void CollectModernRuntimes(const config::LauncherSettings& settings, base::RegistryView view,
                           std::vector<JavaRuntime>& runtimes);

// For the start trace when the search leaves them out: one line naming the
// vendors' keys that exist in the view, none when there are none.
void TraceUnreadModernKeys(base::RegistryView view);

}  // namespace tavo::runtime
