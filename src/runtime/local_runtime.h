// A runtime shipped beside the executable.
#pragma once

#include <string>

namespace tavo::runtime {

// The folder, or else its "jre\" subfolder, when it holds "bin\java.dll";
// empty when neither does. folder ends in a backslash.
std::wstring FindRuntimeIn(const std::wstring& folder);

// FindRuntimeIn of the executable's folder; empty when there is none.
std::wstring FindLocalRuntime(const std::wstring& executable);

}  // namespace tavo::runtime
