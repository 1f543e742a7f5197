#include "text/trace/trace_text.h"

#include "text/decimal_text.h"
#include "text/settings/setting_values.h"
#include "text/trace/utf8_line.h"

namespace tavo::text {

namespace {

// Secret words anywhere in a name ("dbPassword"), and the short ones only
// as a whole part of it ("db.pw", "DB_PWD", but not "pwned").
const wchar_t* const kSecretWords[] = {L"password", L"passwd", L"secret", L"token", L"credential"};
const wchar_t* const kSecretParts[] = {L"pwd", L"pw"};

// Parts of a name are split at anything but ASCII letters and digits: the
// '.', '_' and '-' of property and variable names, and the '%', '=' and
// blanks around them in a value.
bool IsPartCharacter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'); }

// The end of the first occurrence of the part as a whole part, or npos.
size_t EndOfWholePart(const std::wstring& lower, const std::wstring& part) {
    for (size_t at = lower.find(part); at != std::wstring::npos; at = lower.find(part, at + 1)) {
        const size_t end = at + part.size();
        const bool startsPart = at == 0 || !IsPartCharacter(lower[at - 1]);
        const bool endsPart = end == lower.size() || !IsPartCharacter(lower[end]);
        if (startsPart && endsPart) return end;
    }
    return std::wstring::npos;
}

// The end of the first secret word in the text, or npos.
size_t EndOfSecretWord(const std::wstring& text) {
    const std::wstring lower = LowerAscii(text);
    size_t end = std::wstring::npos;
    const auto take = [&end](size_t wordEnd) {
        if (wordEnd != std::wstring::npos && (end == std::wstring::npos || wordEnd < end)) end = wordEnd;
    };
    for (const wchar_t* word : kSecretWords) {
        const size_t at = lower.find(word);
        if (at != std::wstring::npos) take(at + std::char_traits<wchar_t>::length(word));
    }
    for (const wchar_t* part : kSecretParts) take(EndOfWholePart(lower, part));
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

std::wstring MaskedExpandedOption(const std::wstring& written, const std::wstring& expanded) {
    if (written == expanded || !NameSuggestsSecret(written)) return MaskedOption(expanded);
    // What the expansion put in may be the secret itself: only a name that
    // it left as written is shown.
    const size_t equals = written.find(L'=');
    if (equals == std::wstring::npos || expanded.compare(0, equals + 1, written, 0, equals + 1) != 0) {
        return L"***";
    }
    return expanded.substr(0, equals + 1) + (expanded.size() > equals + 1 ? L"***" : L"");
}

std::string TraceLineUtf8(unsigned long long milliseconds, unsigned long processId, const std::wstring& text) {
    std::wstring line = DecimalText(static_cast<long long>(milliseconds));
    line.append(L" ms [").append(DecimalText(static_cast<long long>(processId))).append(L"] ").append(text);
    return Utf8Line(line);
}

void TracePiece::AppendTo(std::wstring& line) const {
    if (wide_) {
        line += wide_;
        return;
    }
    for (const char* c = ascii_; *c; ++c) line += static_cast<wchar_t>(*c);
}

std::wstring JoinTracePieces(std::initializer_list<TracePiece> pieces) {
    std::wstring line;
    for (const TracePiece& piece : pieces) piece.AppendTo(line);
    return line;
}

}  // namespace tavo::text
