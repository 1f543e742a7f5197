// The application class path, as -Djava.class.path gives it: a class of the
// application exists only when a class path entry holds its class file.
#pragma once

#include <string>
#include <vector>

namespace testvm {

// The entries of the option's value, split at ';' (empty entries dropped).
std::vector<std::wstring> SplitClassPath(const std::wstring& value);

// The first entry that holds NAME.class (NAME in slash form): a folder with
// the file below it, or a jar (zip) whose central directory lists it. Empty
// when none does.
std::wstring FindClassFile(const std::vector<std::wstring>& entries, const std::wstring& name);

}  // namespace testvm
