#include "text/launcher/command_line.h"

#include <cwctype>

namespace tavo::text {

std::vector<std::wstring> SplitArguments(const std::wstring& text) {
    std::vector<std::wstring> tokens;
    const size_t length = text.size();
    size_t position = 0;
    while (position < length) {
        size_t end;
        if (text[position] == L'"') {
            const size_t close = text.find(L'"', position + 1);
            if (close == std::wstring::npos) {
                tokens.push_back(text.substr(position + 1));
                break;
            }
            tokens.push_back(text.substr(position + 1, close - position - 1));
            end = close + 1;
        } else {
            const size_t blank = text.find(L' ', position);
            if (blank == std::wstring::npos) {
                tokens.push_back(text.substr(position));
                break;
            }
            tokens.push_back(text.substr(position, blank - position));
            end = blank;
        }
        position = text.find_first_not_of(L' ', end);
        if (position == std::wstring::npos) break;
    }
    return tokens;
}

int FindArgument(const std::vector<std::wstring>& list, const std::wstring& text) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) return static_cast<int>(i);
    }
    return -1;
}

std::wstring TrimWhiteSpace(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::iswspace(text[begin])) ++begin;
    while (end > begin && std::iswspace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace tavo::text
