// How settings values are compared and split, free of any system call.
#pragma once

#include <string>
#include <vector>

namespace tavo::text {

// "Yes" in any mix of letter case; nothing else, not even with blanks around.
[[nodiscard]] bool IsYesIgnoringCase(const std::wstring& value);
// Whole-text comparison without regard to letter case (ASCII letters).
[[nodiscard]] bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);
[[nodiscard]] bool EqualsIgnoringCase(const std::wstring& a, const wchar_t* b);

// The text with its ASCII capitals made small; every other character stays.
wchar_t LowerAscii(wchar_t c);
std::wstring LowerAscii(std::wstring text);
// Splits at every separator; empty items are kept, a trailing separator adds none.
std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator);
// Whether a text is an address the shell may open as a web page: "http://"
// or "https://" in any letter case, then at least one character, and no
// blank, control character or double quote anywhere (which could split it
// into more than the one address on the handler's command line).
[[nodiscard]] bool IsWebAddress(const std::wstring& value);

}  // namespace tavo::text
