// How settings values are compared and split, free of any system call.
#pragma once

#include <string>
#include <vector>

// "Yes" in any mix of letter case; nothing else, not even with blanks around.
bool IsYesIgnoringCase(const std::wstring& value);
// Whole-text comparison without regard to letter case (ASCII letters).
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);
// A setting that only takes certain words: whether its value is exactly the
// word (IsYesSetting: "Yes" in any letter case). A value that is set but
// taken by none of the words is traced as ignored, so that "Single
// Instance=Yes" where only "yes" counts shows in the start trace.
bool IsExactWord(const wchar_t* key, const std::wstring& value, const wchar_t* word);
bool IsYesSetting(const wchar_t* key, const std::wstring& value);
// The trace line of such a value; expected names the words ("'yes'").
void TraceIgnoredSetting(const wchar_t* key, const std::wstring& value, const std::wstring& expected);

// Splits at every separator; empty items are kept, a trailing separator adds none.
std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator);
