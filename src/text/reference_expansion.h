// The %NAME% references of a text, replaced by the values a lookup gives.
#pragma once

#include <functional>
#include <string>

// Returns true and sets value when the variable is defined.
using VariableLookup = std::function<bool(const std::wstring& name, std::wstring& value)>;

// A "%" opens a reference that the next "%" closes. A closed reference to a
// defined variable gives its value; any other (an undefined or empty name)
// stays as written, closing "%" included, and the text goes on after it. A
// "%" that nothing closes stays with the rest of the text. Texts of any
// length; each character is looked at once.
std::wstring ExpandReferences(const std::wstring& text, const VariableLookup& lookup);
