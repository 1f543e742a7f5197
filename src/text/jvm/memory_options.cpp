#include "text/jvm/memory_options.h"

#include "text/decimal_text.h"

#include <algorithm>
#include <limits>

namespace tavo::text {

namespace {

constexpr std::uint32_t kMaxSize = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kKilobytesPerMegabyte = 1024;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::uint32_t Saturated(std::uint64_t value) {
    return value > kMaxSize ? kMaxSize : static_cast<std::uint32_t>(value);
}

// number * 10 + digit, saturating.
std::uint32_t AppendDigit(std::uint32_t number, wchar_t digit) {
    return Saturated(std::uint64_t{number} * 10 + static_cast<std::uint32_t>(digit - L'0'));
}

bool IsSizeOptionName(const std::wstring& token) {
    return token.compare(0, 4, L"-Xms") == 0 || token.compare(0, 4, L"-Xmx") == 0 ||
           token.compare(0, 4, L"-Xss") == 0;
}

bool UsesVirtualBase(wchar_t unit) { return unit == L'T' || unit == L't'; }

// Kilobytes of the percentage of the base, truncated toward zero; a share
// beyond the 32-bit range saturates.
std::uint32_t ShareInKilobytes(std::uint64_t baseBytes, std::uint32_t percent) {
    double size = static_cast<double>(baseBytes >> 10) * (percent / 100.0);
    return size >= static_cast<double>(kMaxSize) ? kMaxSize : static_cast<std::uint32_t>(size);
}

}  // namespace

NumberFields ParseNumberFields(const std::wstring& text) {
    NumberFields fields;
    fields.prefixLength = text.find_first_of(L"0123456789:");
    if (fields.prefixLength == std::wstring::npos) {
        fields.prefixLength = text.size();
        return fields;
    }
    fields.numbers.push_back(0);
    for (std::size_t i = fields.prefixLength; i + 1 < text.size(); ++i) {
        if (IsDigit(text[i])) {
            fields.numbers.back() = AppendDigit(fields.numbers.back(), text[i]);
        } else if (text[i] == L':') {
            fields.numbers.push_back(0);
        }
    }
    return fields;
}

bool IsMemoryFractionOption(const std::wstring& token) {
    if (!IsSizeOptionName(token)) return false;
    wchar_t unit = token.back();
    return unit == L'P' || unit == L'p' || UsesVirtualBase(unit);
}

std::wstring ComputeMemoryOption(const std::wstring& token, const MemoryFigures& figures) {
    NumberFields fields = ParseNumberFields(token);
    auto field = [&fields](std::size_t index) {
        return index < fields.numbers.size() ? fields.numbers[index] : 0u;
    };
    std::uint32_t percent = field(0);
    // The bounds are megabytes; in kilobytes they are held in 64 bits, so a
    // bound beyond the 32-bit size range never wraps: an upper bound that
    // large limits nothing, and a lower bound that large saturates the size.
    std::uint64_t minimum = field(1) * kKilobytesPerMegabyte;
    std::uint64_t maximum = field(2) * kKilobytesPerMegabyte;

    wchar_t unit = token.back();
    std::uint64_t base = UsesVirtualBase(unit) ? figures.availableVirtual : figures.totalPhysical;
    std::uint32_t size = ShareInKilobytes(base, percent);
    if (maximum != 0 && size > maximum) size = static_cast<std::uint32_t>(maximum);
    if (size < minimum) size = Saturated(minimum);

    // The prefix never takes in the unit letter, so "-XmxP" gives "-Xmx0K";
    // the size is written unsigned, so sizes from 2 TB up stay positive.
    return token.substr(0, std::min(fields.prefixLength, token.size() - 1)) + DecimalText(size) + L"K";
}

std::uint32_t ParseStackSize(const std::wstring& text) {
    NumberFields fields = ParseNumberFields(text);
    if (fields.prefixLength != 0 || fields.numbers.size() != 1) return 0;
    std::uint32_t number = fields.numbers.front();
    wchar_t last = text.back();
    if (IsDigit(last)) return AppendDigit(number, last);
    return Saturated(std::uint64_t{number} * SizeUnitFactor(last));
}

std::uint32_t SizeUnitFactor(wchar_t letter) {
    switch (letter) {
        case L'k': case L'K': return 1024;
        case L'm': case L'M': return 1048576;
        case L'g': case L'G': return 1073741824;
        default: return 1;
    }
}

}  // namespace tavo::text
