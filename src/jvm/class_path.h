// The text of the java.class.path property: the ";"-separated "Class Path"
// entries resolved against the disk, each followed by ";".
#pragma once

#include "text/class_path_entries.h"

#include <string>

struct ClassPathSettings;

// The java.class.path text and, while tracing, the same as the trace shows
// it: each entry that an environment reference changed in an entry whose
// text as written names a secret (%DB_PASSWORD%\lib.jar) is "***" there, one
// for each file it resolved to. Empty when nothing resolved.
struct ClassPath {
    std::wstring text;
    std::wstring traceText;
};

// The "Class Path" entries resolved against the launcher's folder, with the
// launcher itself first for an embedded jar.
ClassPath AssembleClassPath(const ClassPathSettings& settings);

// The resolved entries of a "Class Path" value for a launcher in
// launcherFolder (no trailing backslash). Environment references are
// expanded; an entry that is then empty is dropped, every other one goes
// through ResolveClassPathEntry.
ClassPath ResolveClassPath(const std::wstring& value, const std::wstring& launcherFolder);

// Appends an absolute entry without "*" as written, and every match of any
// other entry (PlanClassPathEntry) in the order of the directory search, each
// with its folder; each followed by ";". written is the entry before its
// environment references were expanded; an entry that names nothing is
// traced, as written where the expansion may have put a secret in.
void ResolveClassPathEntry(const std::wstring& written, const std::wstring& entry,
                           const std::wstring& launcherFolder, ClassPath& classPath);
