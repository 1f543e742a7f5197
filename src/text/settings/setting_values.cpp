#include "text/settings/setting_values.h"

#include <cwchar>

namespace tavo::text {

wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

std::wstring LowerAscii(std::wstring text) {
    for (wchar_t& c : text) c = LowerAscii(c);
    return text;
}

namespace {
bool EqualFolded(const wchar_t* a, const wchar_t* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}
}  // namespace

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && EqualFolded(a.data(), b.data(), a.size());
}

bool EqualsIgnoringCase(const std::wstring& a, const wchar_t* b) {
    return a.size() == std::wcslen(b) && EqualFolded(a.data(), b, a.size());
}

bool IsYesIgnoringCase(const std::wstring& value) { return EqualsIgnoringCase(value, L"Yes"); }

std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> items;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::wstring::npos) end = text.size();
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

bool IsWebAddress(const std::wstring& value) {
    size_t scheme = 0;
    for (const wchar_t* prefix : {L"http://", L"https://"}) {
        const size_t length = std::wcslen(prefix);
        if (value.size() > length && EqualFolded(value.data(), prefix, length)) scheme = length;
    }
    if (scheme == 0) return false;
    for (const wchar_t c : value) {
        if (c <= L' ' || c == L'"' || (c >= 0x7F && c <= 0x9F)) return false;
    }
    return true;
}

}  // namespace tavo::text
