#include "base/path_names.h"

#include <windows.h>

namespace tavo::base {

namespace {

using PathFunction = DWORD (*)(const wchar_t* path, wchar_t* buffer, DWORD size);

// A path function that gives the length of its result, or the size it needs
// with its NUL when the buffer is too small, called until the result fits.
bool CallForPath(PathFunction call, const std::wstring& path, std::wstring& result) {
    DWORD size = MAX_PATH;
    for (;;) {
        result.assign(size, L'\0');
        const DWORD length = call(path.c_str(), &result[0], size);
        if (length < size) {
            result.resize(length);
            return length > 0;
        }
        size = length;
    }
}

}  // namespace

std::wstring FullPathName(const std::wstring& path) {
    std::wstring full;
    const PathFunction call = [](const wchar_t* p, wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(p, size, buffer, nullptr);
    };
    return !path.empty() && CallForPath(call, path, full) ? full : path;
}

bool ShortPathName(const std::wstring& path, std::wstring& shortPath, unsigned long& error) {
    const PathFunction call = [](const wchar_t* p, wchar_t* buffer, DWORD size) {
        return GetShortPathNameW(p, buffer, size);
    };
    const bool found = CallForPath(call, path, shortPath);
    error = found ? ERROR_SUCCESS : GetLastError();
    return found;
}

}  // namespace tavo::base
