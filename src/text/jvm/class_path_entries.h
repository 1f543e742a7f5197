// How one "Class Path" entry is looked up, free of any system call.
#pragma once

#include <string>

namespace tavo::text {

struct ClassPathLookup {
    // Taken as written, without looking at the disk.
    bool literal = false;
    // Otherwise: what the directory search looks for, and the folder put in
    // front of each name it finds.
    std::wstring pattern;
    std::wstring folder;
};

// An absolute entry without "*" is literal. Every other entry is searched,
// a relative one appended to launcherFolder (no trailing backslash) with
// nothing in between, so it starts with "\" or ".\".
ClassPathLookup PlanClassPathEntry(const std::wstring& entry, const std::wstring& launcherFolder);

}  // namespace tavo::text
