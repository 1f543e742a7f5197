#include "base/ansi_path.h"

#include "base/ansi_text.h"

#include <windows.h>

namespace tavo::base {

AnsiPaths PathsToThreadAnsi(const std::wstring& text, size_t pathsStart, ShortPathLookup lookup) {
    AnsiText whole = ToThreadAnsi(text);
    if (whole.exact) return {std::move(whole.text), {}, 0};
    std::wstring unpassable;
    unsigned long unpassableError = ERROR_SUCCESS;
    std::wstring passed = text.substr(0, pathsStart);
    const wchar_t* separators = L"";
    for (size_t start = pathsStart, entry = pathsStart; start <= text.size();) {
        // Behind the long-path prefix only the backslash separates names.
        if (start == entry) separators = text.compare(entry, 4, L"\\\\?\\") == 0 ? L"\\;" : L"\\/;";
        size_t end = text.find_first_of(separators, start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring name = text.substr(start, end - start);
        if (!ToThreadAnsi(name).exact) {
            const std::wstring upTo = text.substr(entry, end - entry);
            std::wstring shortPath;
            unsigned long error = ERROR_SUCCESS;
            const bool found = lookup(upTo, shortPath, error);
            if (found) name = shortPath.substr(shortPath.find_last_of(L"\\/") + 1);
            const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
            if (unpassable.empty() && (found ? !ToThreadAnsi(name).exact : !absent)) {
                unpassable = upTo;
                unpassableError = error;
            }
        }
        passed += name;
        if (end < text.size()) {
            passed += text[end];
            if (text[end] == L';') entry = end + 1;
        }
        start = end + 1;
    }
    return {ToThreadAnsi(passed).text, std::move(unpassable), unpassableError};
}

}  // namespace tavo::base
