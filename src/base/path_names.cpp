#include "base/path_names.h"

#include <windows.h>

namespace {

// Calls a path function of the form "length of the result, or the size it
// needs with its NUL when the buffer is too small" until the result fits.
template <typename Call>
bool PathCall(Call call, std::wstring& result) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = call(&buffer[0], static_cast<DWORD>(buffer.size()));
        if (length == 0) return false;
        if (length < buffer.size()) {
            buffer.resize(length);
            result = std::move(buffer);
            return true;
        }
        buffer.assign(length, L'\0');
    }
}

}  // namespace

std::wstring FullPathName(const std::wstring& path) {
    std::wstring full;
    const bool found = !path.empty() && PathCall([&path](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    }, full);
    return found ? full : path;
}

bool ShortPathName(const std::wstring& path, std::wstring& shortPath, unsigned long& error) {
    const bool found = PathCall([&path](wchar_t* buffer, DWORD size) {
        return GetShortPathNameW(path.c_str(), buffer, size);
    }, shortPath);
    error = found ? ERROR_SUCCESS : GetLastError();
    return found;
}
