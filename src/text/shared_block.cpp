#include "text/shared_block.h"

#include <cstring>

namespace {
constexpr std::size_t kAreaUnits = kArgumentAreaSize / sizeof(char16_t);
}

bool WriteForwardedArguments(void* block, const std::vector<std::wstring>& arguments) {
    std::size_t needed = sizeof(char16_t);  // the NUL after the list
    for (const std::wstring& argument : arguments) needed += (argument.size() + 1) * sizeof(char16_t);
    if (needed > kArgumentAreaSize) return false;
    auto* area = static_cast<unsigned char*>(block) + kArgumentAreaOffset;
    std::memset(area, 0, kArgumentAreaSize);
    for (const std::wstring& argument : arguments) {
        for (const wchar_t character : argument) {
            const auto unit = static_cast<char16_t>(character);
            std::memcpy(area, &unit, sizeof unit);
            area += sizeof unit;
        }
        area += sizeof(char16_t);
    }
    return true;
}

std::vector<std::wstring> ReadForwardedArguments(const void* block) {
    // One copy of the area, so that a writer in another process cannot
    // change it under the walk; the two units after it stand for the zero
    // bytes that follow it in the block.
    char16_t units[kAreaUnits + 2] = {};
    std::memcpy(units, static_cast<const unsigned char*>(block) + kArgumentAreaOffset, kArgumentAreaSize);
    std::vector<std::wstring> list;
    std::wstring text;
    for (std::size_t i = 0; i <= kAreaUnits; ++i) {
        if (units[i] != u'\0') {
            text.push_back(static_cast<wchar_t>(units[i]));
            continue;
        }
        list.push_back(std::move(text));
        text.clear();
        if (units[i + 1] == u'\0') break;
    }
    return list;
}
