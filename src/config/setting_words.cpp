#include "config/setting_words.h"

#include "base/start_trace.h"
#include "text/trace_text.h"
#include "text/setting_values.h"

void TraceIgnoredSetting(const wchar_t* key, const std::wstring& value, const std::wstring& expected) {
    if (!value.empty() && Tracing()) {
        Trace({"setting \"", key, "\" = \"", MaskedValue(key, value), "\" ignored: not ", expected});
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
