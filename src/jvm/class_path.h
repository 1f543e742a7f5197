// The text of the java.class.path property: the ";"-separated "Class Path"
// entries resolved against the disk, each followed by ";".
#pragma once

#include "text/jvm/class_path_entries.h"

#include <string>

namespace tavo::config {
struct ClassPathSettings;
}  // namespace tavo::config

namespace tavo::jvm {

// The "Class Path" entries resolved against the launcher's folder, with the
// launcher itself first for an embedded jar. Empty when nothing resolved and
// there is no embedded jar.
std::wstring AssembleClassPath(const config::ClassPathSettings& settings, const std::wstring& executable);

// The resolved entries of a "Class Path" value for a launcher in
// launcherFolder (no trailing backslash). Environment references are
// expanded; an entry that is then empty is dropped, every other one goes
// through ResolveClassPathEntry.
std::wstring ResolveClassPath(const std::wstring& value, const std::wstring& launcherFolder);

// Appends an absolute entry without "*" as written, and every match of any
// other entry (PlanClassPathEntry) in the order of the directory search, each
// with its folder; each followed by ";". written is the entry before its
// environment references were expanded: the trace of an entry that names
// nothing shows it as written, and "***" for what was searched, where the
// expansion may have put a secret in.
void ResolveClassPathEntry(const std::wstring& written, const std::wstring& entry,
                           const std::wstring& launcherFolder, std::wstring& classPath);

}  // namespace tavo::jvm
