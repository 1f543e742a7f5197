// Creating the missing folders of an output file.
#pragma once

#include <string>

namespace tavo::output {

// Creates every missing folder between the root and the file name of the
// path; the root and the file itself are never created. Returns 0, or the
// Windows error of the creation that failed (for a network path the loop goes
// on after a failure and the last error counts). When a level fails below one
// that this call created, that empty level is removed again.
unsigned long CreateParentDirectories(const std::wstring& path);

// RemoveDirectoryW, with the long-path prefix put in front of a path of 260
// characters or more; 0 or the Windows error.
unsigned long RemoveEmptyDirectory(const std::wstring& directory);

}  // namespace tavo::output
