// Whether a file-system search for the exact path (FindFirstFileW) finds an
// entry: a file, a folder, or a match of a wildcard pattern.
#pragma once

#include <string>

namespace tavo::base {

[[nodiscard]] bool PathExists(const std::wstring& path);

// Whether the path names a file (not a folder) that is there.
bool FileExists(const std::wstring& path);

// Whether the path is known not to be there: its attributes cannot be read
// because it or a folder on the way does not exist (not for any other
// failure, such as a denied access).
[[nodiscard]] bool PathMissing(const std::wstring& path);

}  // namespace tavo::base
