#include "base/trace_text.h"

#include "base/decimal_text.h"
#include "base/utf8_line.h"

namespace {

const wchar_t* const kSecretWords[] = {L"password", L"passwd", L"secret", L"token", L"credential"};

wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The end of the first secret word in the text, or npos.
size_t EndOfSecretWord(const std::wstring& text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) c = LowerAscii(c);
    size_t end = std::wstring::npos;
    for (const wchar_t* word : kSecretWords) {
        const size_t at = lower.find(word);
        if (at != std::wstring::npos) {
            const size_t wordEnd = at + std::char_traits<wchar_t>::length(word);
            if (end == std::wstring::npos || wordEnd < end) end = wordEnd;
        }
    }
    return end;
}

}  // namespace

bool NameSuggestsSecret(const std::wstring& name) { return EndOfSecretWord(name) != std::wstring::npos; }

std::wstring MaskedValue(const std::wstring& name, const std::wstring& value) {
    if (value.empty()) return value;
    if (NameSuggestsSecret(name)) return L"***";
    const size_t end = EndOfSecretWord(value);
    if (end == std::wstring::npos) return value;
    return value.substr(0, end) + L"***";
}

std::wstring MaskedOption(const std::wstring& option) {
    const size_t equals = option.find(L'=');
    if (equals == std::wstring::npos) return MaskedValue(std::wstring(), option);
    const std::wstring name = option.substr(0, equals);
    return name + L"=" + MaskedValue(name, option.substr(equals + 1));
}

std::string TraceLineUtf8(unsigned long long milliseconds, unsigned long processId, const std::wstring& text) {
    return Utf8Line(DecimalText(static_cast<long long>(milliseconds)) + L" ms [" +
                    DecimalText(static_cast<long long>(processId)) + L"] " + text);
}
