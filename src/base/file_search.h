// Whether a file-system search for the exact path (FindFirstFileW) finds an
// entry: a file, a folder, or a match of a wildcard pattern.
#pragma once

#include <string>
#include <vector>

bool PathExists(const std::wstring& path);

// The names of the folders directly inside a folder (a path ending in a
// backslash), from one listing. False when the folder could not be listed
// for another reason than that it is not there (the list is then empty).
bool ListSubfolders(const std::wstring& folder, std::vector<std::wstring>& names);
