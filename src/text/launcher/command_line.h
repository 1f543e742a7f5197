// Command-line splitting, free of any system call.
#pragma once

#include <string>
#include <vector>

namespace tavo::text {

// Splits a command line: a token in double quotes runs to the next quote (an
// unclosed quote takes the rest), any other token runs to the next blank.
// Only U+0020 separates; backslashes and tabs are ordinary characters.
std::vector<std::wstring> SplitArguments(const std::wstring& text);

// Index of the first element equal to text (case-sensitive), or -1.
int FindArgument(const std::vector<std::wstring>& list, const std::wstring& text);

// The text without white space (as iswspace defines it) at both ends.
std::wstring TrimWhiteSpace(const std::wstring& text);

}  // namespace tavo::text
