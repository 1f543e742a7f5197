// The process environment: its variables, and the expansion of %NAME%
// references by the Windows rules.
#pragma once

#include <string>

namespace tavo::base {

// Replaces the text by its expansion: a reference to a defined variable
// gives its value, an undefined one stays as written. Texts of any length
// (the system's own expansion cuts results at 32766 characters).
void ExpandEnvironmentText(std::wstring& text);

// The variable's value, read whole whatever its length; false (and an empty
// value) when it is not defined. A variable defined as empty gives true.
[[nodiscard]] bool ReadEnvironmentVariable(const std::wstring& name, std::wstring& value);

// The variable's value; empty when it is not defined.
std::wstring EnvironmentValue(const std::wstring& name);

}  // namespace tavo::base
