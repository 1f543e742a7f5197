// How a path reaches a narrow API (the VM's options, the runtime's splash
// library): in the thread's ANSI code page, naming the same file. A name the
// code page lacks goes as its short (8.3) name, which is ASCII; only the
// names that need it are replaced, the rest stays as written. Every option
// whose value is a path goes through this one rule.
#pragma once

#include "base/path_names.h"

#include <string>
#include <vector>

enum class PathPassing {
    ShortName,    // went as its short name
    Absent,       // not there, so without a short name: the default
                  // character stands for what the code page lacks, and the
                  // path names nothing, as it did before
    NoShortName,  // there, but without a short name the code page holds (8.3
                  // names switched off on its volume): it cannot be passed
};

// A path of the text that did not go as written.
struct PathNote {
    PathPassing passing;
    std::wstring path;     // up to and including the first name the code page lacks
    std::wstring passedAs; // ShortName: that name's short name
    unsigned long error;   // Absent, NoShortName: the lookup's Windows error, if it failed
};

struct AnsiPaths {
    std::string text;
    // In the text's order; none when every path converted as written.
    std::vector<PathNote> notes;
    // The first note that says NoShortName; null when the text names what
    // was written.
    const PathNote* Unpassable() const;
};

// The lookup of short names, GetShortPathNameW's; a test may give another.
using ShortPathLookup = bool (*)(const std::wstring& path, std::wstring& shortPath, unsigned long& error);

// One path, or several separated by ";" as a class path lists them, each on
// its own; the separators stay. A relative path is looked up against the
// current directory, where it lies.
[[nodiscard]] AnsiPaths PathsToThreadAnsi(const std::wstring& paths, ShortPathLookup lookup = ShortPathName);

// Traces why the note's path did not go as written: "<what> path "<path>":
// <reason>", with unpassable (what follows) as the reason's end for
// NoShortName. A hidden path (one that holds a secret) shows as "***".
void TracePathNote(const std::wstring& what, const PathNote& note, bool hidden, const char* unpassable);
