#include "base/ansi_path.h"

#include "base/ansi_text.h"
#include "base/start_trace.h"
#include "text/decimal_text.h"
#include "text/path_components.h"

#include <windows.h>

#include <algorithm>

namespace {

bool Converts(const std::wstring& text) { return ToThreadAnsi(text).exact; }

// The path with each name the code page lacks replaced by its short name, up
// to the first that has none; the notes of those names.
std::wstring WithShortNames(const std::wstring& path, ShortPathLookup lookup, std::vector<PathNote>& notes) {
    // Behind the long-path prefix only the backslash separates.
    const wchar_t* const separators = HasLongPathPrefix(path) ? L"\\" : L"\\/";
    std::wstring passed;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of(separators, start), path.size());
        std::wstring name = path.substr(start, end - start);
        if (!Converts(name)) {
            const std::wstring upTo = path.substr(0, end);
            std::wstring shortPath;
            unsigned long error = ERROR_SUCCESS;
            if (!lookup(upTo, shortPath, error)) {
                const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
                notes.push_back({absent ? PathPassing::Absent : PathPassing::NoShortName, upTo, {}, error});
                return passed + path.substr(start);
            }
            const std::wstring shortName = shortPath.substr(shortPath.find_last_of(separators) + 1);
            if (!Converts(shortName)) {
                notes.push_back({PathPassing::NoShortName, upTo, {}, ERROR_SUCCESS});
                return passed + path.substr(start);
            }
            notes.push_back({PathPassing::ShortName, upTo, shortName, ERROR_SUCCESS});
            name = shortName;
        }
        passed += name;
        if (end < path.size()) passed += path[end];
        start = end + 1;
    }
    return passed;
}

}  // namespace

const PathNote* AnsiPaths::Unpassable() const {
    for (const PathNote& note : notes) {
        if (note.passing == PathPassing::NoShortName) return &note;
    }
    return nullptr;
}

void TracePathNote(const std::wstring& what, const PathNote& note, bool hidden, const char* unpassable) {
    const wchar_t* const path = hidden ? L"***" : note.path.c_str();
    const char* const lacking = "\": a name outside the ANSI code page ";
    switch (note.passing) {
        case PathPassing::ShortName:
            Trace({what, " path \"", path, lacking, "goes as its short name \"", hidden ? L"***" : note.passedAs.c_str(),
                   L"\""});
            break;
        case PathPassing::Absent:
            Trace({what, " path \"", path, lacking, "is not there: it goes with the code page's default character (error ",
                   DecimalText(note.error), ")"});
            break;
        case PathPassing::NoShortName:
            Trace({what, " path \"", path, lacking, "has no short name (error ", DecimalText(note.error), "): ",
                   unpassable});
            break;
    }
}

AnsiPaths PathsToThreadAnsi(const std::wstring& paths, ShortPathLookup lookup) {
    AnsiPaths result;
    AnsiText whole = ToThreadAnsi(paths);
    if (whole.exact) {
        result.text = std::move(whole.text);
        return result;
    }
    std::wstring passed;
    for (size_t start = 0; start <= paths.size();) {
        const size_t end = std::min(paths.find(L';', start), paths.size());
        const std::wstring path = paths.substr(start, end - start);
        passed += Converts(path) ? path : WithShortNames(path, lookup, result.notes);
        if (end < paths.size()) passed += L';';
        start = end + 1;
    }
    result.text = ToThreadAnsi(passed).text;
    return result;
}
