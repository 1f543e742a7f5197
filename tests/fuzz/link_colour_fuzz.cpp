// The browser's link colours: "red,green,blue" text.
#include "fuzz_input.h"
#include "text/ui/link_colour.h"

using namespace tavo::text;

namespace {

// The low byte of the leading decimal integer, worked out a digit at a time
// modulo 256.
std::uint32_t ModelByte(const std::wstring& text) {
    std::size_t i = text.find_first_not_of(L" \t\n\v\f\r");
    if (i == std::wstring::npos) return 0;
    const bool negative = text[i] == L'-';
    if (text[i] == L'-' || text[i] == L'+') ++i;
    unsigned value = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') value = (value * 10 + (text[i++] - L'0')) % 256;
    return negative ? (256 - value) % 256 : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = FuzzText(data, size);
    constexpr std::uint32_t kUntouched = 0xFFFFFFFFu;
    std::uint32_t colour = kUntouched;
    const bool parsed = ParseLinkColour(text, colour);

    const std::size_t first = text.find(L',');
    const std::size_t second = first == std::wstring::npos ? first : text.find(L',', first + 1);
    const bool wellFormed = second != std::wstring::npos && second + 1 < text.size();
    FUZZ_CHECK(parsed == wellFormed);
    if (!parsed) {
        FUZZ_CHECK(colour == kUntouched);
        return 0;
    }
    const std::uint32_t expected = ModelByte(text.substr(0, first)) |
                                   ModelByte(text.substr(first + 1, second - first - 1)) << 8 |
                                   ModelByte(text.substr(second + 1)) << 16;
    FUZZ_CHECK(colour == expected);
    return 0;
}
