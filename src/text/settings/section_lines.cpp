#include "text/settings/section_lines.h"

#include "text/settings/setting_values.h"

namespace tavo::text {

namespace {
// 1 when the name equals the key, 0 when it differs, -1 when a name of the
// key's length holds a character outside ASCII.
int CompareName(const wchar_t* name, size_t length, const std::wstring& key) {
    // Case folding keeps the length: a name of another length never matches.
    if (length != key.size()) return 0;
    for (size_t i = 0; i < length; ++i) {
        if (name[i] > 0x7F) return -1;
    }
    for (size_t i = 0; i < length; ++i) {
        if (LowerAscii(name[i]) != LowerAscii(key[i])) return 0;
    }
    return 1;
}
}  // namespace

SectionLookup FindSectionValue(const std::wstring& lines, const std::wstring& key, std::wstring& value) {
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find(L'\0', start);
        if (end == std::wstring::npos) end = lines.size();
        // Within this line only: the rest of the section is not searched again.
        size_t equals = start;
        while (equals < end && lines[equals] != L'=') ++equals;
        const int match = CompareName(lines.data() + start, equals - start, key);
        if (match < 0) return SectionLookup::Undecided;
        if (match > 0) {
            value = equals < end ? lines.substr(equals + 1, end - equals - 1) : std::wstring();
            if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0]) {
                value = value.substr(1, value.size() - 2);
            }
            return SectionLookup::Found;
        }
        start = end + 1;
    }
    value.clear();
    return SectionLookup::Missing;
}

bool SectionMayBeListed(const std::wstring& names, const std::wstring& section) {
    size_t start = 0;
    while (start < names.size()) {
        size_t end = names.find(L'\0', start);
        if (end == std::wstring::npos) end = names.size();
        if (CompareName(names.data() + start, end - start, section) != 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace tavo::text
