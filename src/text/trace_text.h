// The text rules of the start trace, free of any system call: which names
// hide their values, and how one line is encoded.
#pragma once

#include <string>

// Whether a setting or option name suggests a secret: it holds "password",
// "passwd", "secret", "token" or "credential" in any letter case.
bool NameSuggestsSecret(const std::wstring& name);

// The value as the trace may show it: "***" for a non-empty value of a
// secret-looking name; a value that itself names a secret ("-Dkey.token=x"
// inside a parameter list) is cut after that name and ends in "***".
std::wstring MaskedValue(const std::wstring& name, const std::wstring& value);

// A VM option as the trace may show it: the part after the first "=" is the
// value of the part before it.
std::wstring MaskedOption(const std::wstring& option);

// One trace line in UTF-8: "<ms> ms [<pid>] <text>" and CR LF; line breaks
// inside the text become blanks, unpaired surrogates U+FFFD.
std::string TraceLineUtf8(unsigned long long milliseconds, unsigned long processId,
                          const std::wstring& text);
