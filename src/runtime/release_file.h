// The "release" file at the top of every runtime since Java 7.
#pragma once

#include "text/runtime/java_version.h"

#include <string>

namespace tavo::runtime {

// The version that home + "release" names; false when the file is missing,
// unreadable or names none. home ends in a backslash.
[[nodiscard]] bool ReadReleaseVersion(const std::wstring& home, text::JavaVersion& version);

}  // namespace tavo::runtime
