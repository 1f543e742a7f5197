#include "text/reference_expansion.h"

std::wstring ExpandReferences(const std::wstring& text, const VariableLookup& lookup) {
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
