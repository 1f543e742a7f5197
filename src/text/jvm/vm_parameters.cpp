#include "text/jvm/vm_parameters.h"

namespace tavo::text {

namespace {

constexpr wchar_t kBlank = L' ';
constexpr wchar_t kQuote = L'"';
constexpr std::size_t npos = std::wstring::npos;

// The quote that closes the stretch opened at open, moved onto the second
// quote of a doubled one; npos when the stretch is not closed.
std::size_t ClosingQuote(const std::wstring& text, std::size_t open) {
    std::size_t close = text.find(kQuote, open + 1);
    if (close != npos && close + 1 < text.size() && text[close + 1] == kQuote) ++close;
    return close;
}

}  // namespace

std::vector<std::wstring> SplitVmParameters(const std::wstring& text) {
    std::vector<std::wstring> parameters;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = FindParameterEnd(text, start);
        parameters.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlank, end);
    }
    return parameters;
}

// One pass from start: each character is looked at a bounded number of
// times, so splitting a whole text stays linear in its length.
std::size_t FindParameterEnd(const std::wstring& text, std::size_t start) {
    for (std::size_t at = start; at < text.size(); ++at) {
        if (text[at] == kBlank) return at;
        if (text[at] != kQuote) continue;
        const std::size_t close = ClosingQuote(text, at);
        if (close == npos) {
            // An unclosed quote protects nothing.
            const std::size_t blank = text.find(kBlank, at + 1);
            return blank == npos ? text.size() : blank;
        }
        at = close;
    }
    return text.size();
}

void RemoveQuotes(std::wstring& token) {
    std::wstring result;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = token.find(kQuote, pos);
        const std::size_t close = open == npos ? npos : ClosingQuote(token, open);
        if (close == npos) break;
        result.append(token, pos, open - pos);
        result.append(token, open + 1, close - open - 1);
        pos = close + 1;
    }
    if (pos == 0) return;
    result.append(token, pos, npos);
    token = std::move(result);
}

}  // namespace tavo::text
