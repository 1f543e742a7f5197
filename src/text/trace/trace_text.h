// The text rules of the start trace, free of any system call: which names
// hide their values, and how one line is encoded.
#pragma once

#include <initializer_list>
#include <string>

namespace tavo::text {

// Whether a setting or option name suggests a secret: it holds "password",
// "passwd", "secret", "token" or "credential" in any letter case, or "pw"
// or "pwd" as a whole part (between characters other than ASCII letters
// and digits, such as '.', '_' and '-': "db.pw", "DB_PWD").
[[nodiscard]] bool NameSuggestsSecret(const std::wstring& name);

// The value as the trace may show it: "***" for a non-empty value of a
// secret-looking name; a value that itself names a secret ("-Dkey.token=x"
// inside a parameter list) is cut after that name and ends in "***".
std::wstring MaskedValue(const std::wstring& name, const std::wstring& value);

// A VM option as the trace may show it: the part after the first "=" is the
// value of the part before it.
std::wstring MaskedOption(const std::wstring& option);

// A VM option after the expansion of its environment references, as the
// trace may show it. When the expansion changed it and the text as written
// names a secret (a key such as -Ddb.pw= or a variable such as
// %DB_PASSWORD%), the value is "***" whatever the expansion gave, and so is
// the whole option when the expansion changed the part before the first
// "="; otherwise MaskedOption.
std::wstring MaskedExpandedOption(const std::wstring& written, const std::wstring& expanded);

// One trace line in UTF-8: "<ms> ms [<pid>] <text>" and CR LF; line breaks
// inside the text become blanks, unpaired surrogates U+FFFD.
std::string TraceLineUtf8(unsigned long long milliseconds, unsigned long processId,
                          const std::wstring& text);

// One piece of a trace line: a text of ASCII characters, kept narrow until
// the line is written, or a wide text.
class TracePiece {
public:
    TracePiece(const char* ascii) : ascii_(ascii) {}
    TracePiece(const wchar_t* text) : wide_(text) {}
    TracePiece(const std::wstring& text) : wide_(text.c_str()) {}
    void AppendTo(std::wstring& line) const;

private:
    const char* ascii_ = nullptr;
    const wchar_t* wide_ = nullptr;
};

// The pieces in turn as one text.
std::wstring JoinTracePieces(std::initializer_list<TracePiece> pieces);

}  // namespace tavo::text
