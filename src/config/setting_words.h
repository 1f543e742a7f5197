// Settings that take only certain words, and the start trace of a value that
// none of them took.
#pragma once

#include <string>

namespace tavo::config {

// A setting that only takes certain words: whether its value is exactly the
// word (IsYesSetting: "Yes" in any letter case). A value that is set but
// taken by none of the words is traced as ignored, so that "Single
// Instance=Yes" where only "yes" counts shows in the start trace.
[[nodiscard]] bool IsExactWord(const wchar_t* key, const std::wstring& value, const wchar_t* word);
[[nodiscard]] bool IsYesSetting(const wchar_t* key, const std::wstring& value);
// The trace line of such a value; expected names the words ("'server' or
// 'favor_server'").
void TraceIgnoredSetting(const wchar_t* key, const std::wstring& value, const char* expected);

}  // namespace tavo::config
