// The names Windows gives one file or folder: its full path, and its short
// (8.3) name.
#pragma once

#include <string>

namespace tavo::base {

// The path made absolute against the current directory, as Windows opens a
// relative one (GetFullPathNameW: "." and ".." resolved, a long-path prefix
// kept); the text as it is when that fails.
std::wstring FullPathName(const std::wstring& path);

// The path with every name that has a short (8.3) name replaced by it
// (GetShortPathNameW); false with the Windows error when the path cannot be
// looked up: ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND when it is not there.
bool ShortPathName(const std::wstring& path, std::wstring& shortPath, unsigned long& error);

}  // namespace tavo::base
