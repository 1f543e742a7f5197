#include "config/setting_words.h"

#include "base/start_trace.h"
#include "text/trace/trace_text.h"
#include "text/settings/setting_values.h"

namespace tavo::config {

namespace {
// The line says what the value is not: before, word and after in turn.
void TraceIgnored(const wchar_t* key, const std::wstring& value, const char* before, text::TracePiece word,
                  const char* after) {
    if (!value.empty() && jni::Tracing()) {
        jni::Trace(
            {"setting \"", key, "\" = \"", text::MaskedValue(key, value), "\" ignored: not ", before, word, after});
    }
}

// "No" says what an unset value means anyway: nothing was ignored.
bool IsNo(const std::wstring& value) { return text::EqualsIgnoringCase(value, L"No"); }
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
    if (text::IsYesIgnoringCase(value)) return true;
    if (!IsNo(value)) TraceIgnoredSetting(key, value, "'yes' (in any letter case)");
    return false;
}

}  // namespace tavo::config
