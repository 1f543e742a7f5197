// Text rules of the settings paths, free of any system call.
#pragma once

#include <string>

namespace tavo::text {

// Text up to and including the last backslash; empty when there is none.
std::wstring FolderOf(const std::wstring& path);
// Text after the last backslash; the whole text when there is none.
std::wstring FileNameOf(const std::wstring& path);
// For a product that ships its console twin and its GUI launcher under one
// name (Tool.com, Tool.exe) with one settings file: when the pair's file name
// ends in ".exe" or ".com" and the running executable's in the other of the
// two (any letter case), the pair's path with the running executable's
// extension, the pair of the running one's kind; else empty.
std::wstring PairOfOwnKindPath(const std::wstring& pairProduct, const std::wstring& executablePath);
// Path up to and including its last period, followed by "ini"; false
// (and an empty result) when the path has no period.
[[nodiscard]] bool SiblingIniPath(const std::wstring& path, std::wstring& result);
// The per-user settings file below an application-data folder.
std::wstring UserSettingsPathIn(const std::wstring& appData, const std::wstring& executablePath,
                                const std::wstring& productName, const std::wstring& productCode);
// The product-name folder: the name without the characters a folder name cannot hold.
std::wstring ProductFolderName(const std::wstring& productName);
// Appends a backslash unless the text already ends with one.
std::wstring WithTrailingBackslash(const std::wstring& folder);
// Whether a path names its place by itself: a drive ("C:..."), or a path from
// a root ("\\server\...", "\..."), with either kind of slash.
[[nodiscard]] bool IsAnchoredPath(const std::wstring& path);
// An anchored path as written; any other below the folder (which ends with a
// backslash), as the settings file is found beside the executable.
std::wstring ResolveAgainstFolder(const std::wstring& folder, const std::wstring& path);

}  // namespace tavo::text
