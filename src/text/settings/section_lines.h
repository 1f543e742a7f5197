// A key's value from the text of one settings section as the private-profile
// section read hands it over: "name=value" or "name" lines, each ending in a
// null character. Free of any system call.
#pragma once

#include <string>

namespace tavo::text {

enum class SectionLookup {
    Found,    // the value is set
    Missing,  // no line of that name: the value reads as empty
    // A line before any match has a name outside ASCII, which the Windows
    // functions may fold to the key by their own case rules: ask them.
    Undecided,
};

// For a key of ASCII characters without blanks at either end, not starting
// with ";": the first line whose name equals it ignoring ASCII letter case; a
// line without "=" gives an empty value. A value enclosed in a pair of single
// or double quotes loses them, as the single-key read does.
SectionLookup FindSectionValue(const std::wstring& lines, const std::wstring& key, std::wstring& value);

// For a section name of ASCII characters without blanks at either end: false
// when none of the file's section names, as the private-profile names read
// hands them over (each ending in a null character), can be that section, so
// that its lines are known to be none.
[[nodiscard]] bool SectionMayBeListed(const std::wstring& names, const std::wstring& section);

}  // namespace tavo::text
