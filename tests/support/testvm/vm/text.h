// Text conversions at the VM's edges: JNI names and strings come as modified
// UTF-8, option strings in the ANSI code page, the script and log are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testvm {

std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);
std::wstring FromAnsi(std::string_view bytes);

// Java's modified UTF-8: U+0000 as C0 80, every UTF-16 unit on its own (so a
// character beyond U+FFFF is two 3-byte sequences).
std::string ToModifiedUtf8(std::wstring_view text);
// Empty when the bytes are not well-formed modified UTF-8.
std::optional<std::wstring> FromModifiedUtf8(std::string_view bytes);

// Java's internal class names use '/', the names of Class.forName use '.'.
std::wstring DottedName(std::wstring name);

}  // namespace testvm
