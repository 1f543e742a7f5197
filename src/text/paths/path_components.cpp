#include "text/paths/path_components.h"

#include <algorithm>
#include <string_view>

namespace tavo::text {

bool IsUncPath(const std::wstring& path) {
    return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'?';
}

bool HasLongPathPrefix(const std::wstring& path) { return path.compare(0, 4, L"\\\\?\\") == 0; }

std::wstring WithoutLongPathPrefix(const std::wstring& path) {
    if (!HasLongPathPrefix(path)) return path;
    if (path.size() >= 7 && path[5] == L':' && path[6] == L'\\') return path.substr(4);
    if (path.compare(4, 4, L"UNC\\") == 0) return L"\\" + path.substr(7);
    return path;
}

bool IsAbsolutePath(const std::wstring& path) {
    return path.size() >= 2 && ((path[0] == L'\\' && path[1] == L'\\') || path[1] == L':');
}

std::vector<std::wstring> SplitPathComponents(const std::wstring& path) {
    // Windows takes '/' for a separator too (a date picture such as
    // %dd/MM/yyyy% writes one), except behind the long-path prefix.
    const bool longPath = HasLongPathPrefix(path);
    const wchar_t* const separators = longPath ? L"\\" : L"\\/";
    const size_t prefixLength = longPath ? 4 : 0;
    const std::wstring_view rest = std::wstring_view(path).substr(prefixLength);
    const size_t rootEnd = rest.find_first_of(separators, IsUncPath(path) ? 2 : 0);
    std::vector<std::wstring> parts{path.substr(0, prefixLength + std::min(rootEnd, rest.size()))};
    if (rootEnd == std::wstring_view::npos) return parts;
    for (size_t start = rootEnd + 1; start < rest.size();) {
        const size_t end = std::min(rest.find_first_of(separators, start), rest.size());
        parts.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace tavo::text
