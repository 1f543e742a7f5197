// The version of a runtime that today's vendors register, free of any
// system call.
#pragma once

#include "text/runtime/java_version.h"

#include <cstddef>
#include <string>

namespace tavo::text {

// Parses a version text as a key or a release file writes it; the
// releases before 9 written in their new form ("8.0.392.8", "zulu-8") take
// their old form (1.8.0.392, 1.8), as the JavaSoft keys and "Minimum
// Version" / "Maximum Version" write them.
JavaVersion RuntimeVersionOf(const std::wstring& text);

// The text up to its last line break within the first limit bytes, when it
// is longer: a line cut by a read limit would read as another version.
std::string WholeLinesWithin(const std::string& content, size_t limit);

// The JAVA_VERSION line of a runtime's release file ("JAVA_VERSION="17.0.9""),
// after a UTF-8 byte order mark if there is one; false when the text has
// none or it names no version.
[[nodiscard]] bool ParseReleaseVersion(const std::string& content, JavaVersion& version);

}  // namespace tavo::text
