// How a file path of the output settings divides into a root and the names
// below it.
#pragma once

#include <string>
#include <vector>

namespace tavo::text {

// A network path: more than two characters, two leading backslashes and no
// '?' after them (\\server\share).
[[nodiscard]] bool IsUncPath(const std::wstring& path);

// Starts with the long-path prefix \\?\.
[[nodiscard]] bool HasLongPathPrefix(const std::wstring& path);

// The plain form of a path with the long-path prefix, for the calls that
// take no other (AddDllDirectory): \\?\C:\x gives C:\x, \\?\UNC\server\x
// gives \\server\x. Any other path stays as it is.
std::wstring WithoutLongPathPrefix(const std::wstring& path);

// A drive path (C:...) or a path that starts with two backslashes.
[[nodiscard]] bool IsAbsolutePath(const std::wstring& path);

// The root followed by the names below it. The root keeps a long-path
// prefix and is the text before the first separator, which for a network
// path is searched from its third character on (C:, \\server, \\?\C:, an
// empty root for \name, the first name of a relative path). The rest is cut
// at every backslash; two in a row give an empty name, a trailing one none.
// A slash separates as a backslash does, but behind the long-path prefix,
// where Windows takes every character as written.
std::vector<std::wstring> SplitPathComponents(const std::wstring& path);

}  // namespace tavo::text
