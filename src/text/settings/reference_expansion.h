// The %NAME% references of a text, replaced by the values a lookup gives.
#pragma once

#include <string>

namespace tavo::text {

// A "%" opens a reference that the next "%" closes. A closed reference to a
// defined variable gives its value; any other (an undefined or empty name)
// stays as written, closing "%" included, and the text goes on after it. A
// "%" that nothing closes stays with the rest of the text. Texts of any
// length; each character is looked at once.
// lookup(name, value) returns true and sets value when the variable is
// defined. A template rather than a std::function: the launcher's one
// lookup is a plain function, and the wrapper's machinery cost code.
template <typename Lookup>
std::wstring ExpandReferences(const std::wstring& text, const Lookup& lookup) {
    std::wstring result;
    std::wstring value;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find(L'%', pos);
        const std::size_t close = open == std::wstring::npos ? open : text.find(L'%', open + 1);
        if (close == std::wstring::npos) break;
        result.append(text, pos, open - pos);
        const std::wstring name = text.substr(open + 1, close - open - 1);
        if (!name.empty() && lookup(name, value)) {
            result += value;
        } else {
            result.append(text, open, close - open + 1);
        }
        pos = close + 1;
    }
    if (pos == 0) return text;
    result.append(text, pos, std::wstring::npos);
    return result;
}

}  // namespace tavo::text
