#include "jvm/vm_parameters.h"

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

std::size_t FindParameterEnd(const std::wstring& text, std::size_t start) {
    std::size_t blank = text.find(kBlank, start);
    std::size_t quote = text.find(kQuote, start);
    for (;;) {
        if (blank == npos) return text.size();
        if (quote == npos || blank < quote) return blank;
        std::size_t close = ClosingQuote(text, quote);
        if (close == npos) return blank;
        quote = text.find(kQuote, close + 1);
        blank = text.find(kBlank, close + 1);
    }
}

void RemoveQuotes(std::wstring& token) {
    std::size_t pos = 0;
    for (;;) {
        std::size_t open = token.find(kQuote, pos);
        if (open == npos) return;
        std::size_t close = ClosingQuote(token, open);
        if (close == npos) return;
        std::size_t innerLength = close - open - 1;
        token.erase(close, 1);
        token.erase(open, 1);
        pos = open + innerLength;
    }
}
