// How a path reaches a narrow API (the VM's options, the runtime's splash
// library): in the thread's ANSI code page, naming the same file. A name the
// code page lacks goes as its short (8.3) name, which is ASCII; only the
// names that need it are replaced, the rest stays as written. A name that is
// not there has no short name: the code page's default character stands for
// what it lacks, and the path names nothing, as before. Every option whose
// value is a path goes through this one rule.
#pragma once

#include "base/path_names.h"

#include <string>

namespace tavo::base {

struct AnsiPaths {
    std::string text;
    // Empty when the text names what was written; otherwise the path up to
    // and including the first name that is there but has no short name the
    // code page holds (8.3 names switched off on its volume), or that could
    // not be looked up: such a path cannot be passed.
    std::wstring unpassable;
    // The Windows error of that lookup; 0 when it gave a name.
    unsigned long error = 0;
};

// The lookup of short names, ShortPathName's; a test may give another.
using ShortPathLookup = bool (*)(const std::wstring& path, std::wstring& shortPath, unsigned long& error);

// The text from pathsStart on is one path, or several separated by ";" as a
// class path lists them, each on its own; the separators stay. The text
// before pathsStart (an option's name) converts as it is. A relative path is
// looked up against the current directory, where it lies.
[[nodiscard]] AnsiPaths PathsToThreadAnsi(const std::wstring& text, size_t pathsStart = 0,
                                          ShortPathLookup lookup = ShortPathName);

}  // namespace tavo::base
