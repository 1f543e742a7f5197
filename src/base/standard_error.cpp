#include "base/standard_error.h"

#include <windows.h>

namespace tavo::base {

bool WriteStandardError(const std::string& utf8Line) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return true;
    const int bytes = static_cast<int>(utf8Line.size());
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode)) {
        std::wstring line(static_cast<size_t>(bytes), L'\0');
        line.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8Line.data(), bytes, &line[0], bytes)));
        DWORD written = 0;
        return WriteConsoleW(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
               written == line.size();
    }
    DWORD written = 0;
    return WriteFile(error, utf8Line.data(), static_cast<DWORD>(bytes), &written, nullptr) &&
           written == static_cast<DWORD>(bytes);
}

}  // namespace tavo::base
