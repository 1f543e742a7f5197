#include "config/setting_words.h"

#include "base/start_trace.h"
#include "text/trace/trace_text.h"
#include "text/settings/setting_values.h"

namespace {
// The line says what the value is not: before, word and after in turn.
void TraceIgnored(const wchar_t* key, const std::wstring& value, const char* before, TracePiece word,
                  const char* after) {
    if (!value.empty() && Tracing()) {
        Trace({"setting \"", key, "\" = \"", MaskedValue(key, value), "\" ignored: not ", before, word, after});
    }
}

// "No" says what an unset value means anyway: nothing was ignored.
bool IsNo(const std::wstring& value) { return EqualsIgnoringCase(value, L"No"); }
}  // namespace

void TraceIgnoredSetting(const wchar_t* key, const std::wstring& value, const char* expected) {
    TraceIgnored(key, value, expected, "", "");
}

bool IsExactWord(const wchar_t* key, const std::wstring& value, const wchar_t* word) {
    if (value == word) return true;
    if (!IsNo(value)) TraceIgnored(key, value, "'", word, "'");
    return false;
}

bool IsYesSetting(const wchar_t* key, const std::wstring& value) {
    if (IsYesIgnoringCase(value)) return true;
    if (!IsNo(value)) TraceIgnoredSetting(key, value, "'yes' (in any letter case)");
    return false;
}
