#include "text/ui/link_colour.h"

namespace tavo::text {

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// The low 8 bits of the decimal integer at the start of the text. Sums
// wrap modulo 2^32, which keeps the low 8 bits of any length of digits.
std::uint32_t LowByteOfInteger(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) value = value * 10 + (text[i] - L'0');
    return (negative ? 0u - value : value) & 0xFF;
}

}  // namespace

bool ParseLinkColour(std::wstring_view text, std::uint32_t& colour) {
    const std::size_t first = text.find(L',');
    if (first == std::wstring_view::npos) return false;
    const std::size_t second = text.find(L',', first + 1);
    if (second == std::wstring_view::npos || second + 1 == text.size()) return false;
    const std::uint32_t red = LowByteOfInteger(text.substr(0, first));
    const std::uint32_t green = LowByteOfInteger(text.substr(first + 1, second - first - 1));
    const std::uint32_t blue = LowByteOfInteger(text.substr(second + 1));
    colour = red | green << 8 | blue << 16;
    return true;
}

}  // namespace tavo::text
