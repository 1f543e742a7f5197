// Splitting of the "Virtual Machine Parameters" text into parameters, and the
// removal of their quotes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavo::text {

// The parameters of the text as written, quotes still in place: blank
// (space) separated, a double-quoted stretch keeping its blanks. Runs of
// blanks separate, trailing blanks give nothing, and a blank at the very
// start gives one empty parameter first.
std::vector<std::wstring> SplitVmParameters(const std::wstring& text);

// Index of the first blank at or after start that lies outside double quotes;
// the text length when there is none. An unclosed quote protects nothing.
std::size_t FindParameterEnd(const std::wstring& text, std::size_t start);

// Removes each pair of double quotes, keeping the text between them; a
// doubled quote that closes a stretch leaves one literal quote, and an
// unclosed quote stays.
void RemoveQuotes(std::wstring& token);

}  // namespace tavo::text
