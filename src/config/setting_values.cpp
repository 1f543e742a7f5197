#include "config/setting_values.h"

#include "base/start_trace.h"
#include "base/trace_text.h"

#include <cwctype>

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    }
    return true;
}

bool IsYesIgnoringCase(const std::wstring& value) { return EqualsIgnoringCase(value, L"Yes"); }

void TraceIgnoredSetting(const wchar_t* key, const std::wstring& value, const std::wstring& expected) {
    if (!value.empty() && Tracing()) {
        Trace(L"setting \"" + std::wstring(key) + L"\" = \"" + MaskedValue(key, value) + L"\" ignored: not " +
              expected);
    }
}

namespace {
// "No" says what an unset value means anyway: nothing was ignored.
bool IsNo(const std::wstring& value) { return EqualsIgnoringCase(value, L"No"); }
}  // namespace

bool IsExactWord(const wchar_t* key, const std::wstring& value, const wchar_t* word) {
    if (value == word) return true;
    if (!IsNo(value)) TraceIgnoredSetting(key, value, L"'" + std::wstring(word) + L"'");
    return false;
}

bool IsYesSetting(const wchar_t* key, const std::wstring& value) {
    if (IsYesIgnoringCase(value)) return true;
    if (!IsNo(value)) TraceIgnoredSetting(key, value, L"'yes' (in any letter case)");
    return false;
}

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
