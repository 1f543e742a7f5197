// The application class path, as -Djava.class.path gives it: a class of the
// application exists only when a class path entry holds its class file. The
// entries are read in the ANSI code page, as a real VM takes its options, so
// that a path names what it names for such a VM.
#pragma once

#include <string>
#include <vector>

namespace testvm {

// The entries of the option's value, split at ';' (empty entries dropped).
std::vector<std::string> SplitClassPath(const std::string& value);

// The first entry that holds NAME.class (NAME in slash form): a folder with
// the file below it, or a jar (zip) whose central directory lists it. Empty
// when none does.
std::string FindClassFile(const std::vector<std::string>& entries, const std::wstring& name);

}  // namespace testvm
