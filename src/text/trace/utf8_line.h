// One line of text for a byte stream (the start trace, standard error).
#pragma once

#include <string>

namespace tavo::text {

// The text as one UTF-8 line: line breaks inside it become blanks, unpaired
// surrogates U+FFFD, and CR LF ends it.
std::string Utf8Line(const std::wstring& text);

// A message text (which may end with line feeds) as one UTF-8 line: the
// line feeds at its end are dropped, the rest as Utf8Line.
std::string MessageLineUtf8(const std::wstring& text);

}  // namespace tavo::text
