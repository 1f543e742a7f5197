#include "text/runtime/java_version.h"

#include "text/decimal_text.h"

#include <climits>

namespace tavo::text {

namespace {
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
}  // namespace

bool JavaVersion::Parse(const std::wstring& text, std::int32_t fillPart) {
    for (std::int32_t& part : parts_) part = 0;
    size_t position = 0;
    while (position < text.size() && !IsDigit(text[position])) ++position;
    if (position == text.size()) return false;

    int read = 0;
    while (read < 4) {
        std::int32_t value = 0;
        for (; position < text.size() && IsDigit(text[position]); ++position) {
            const int digit = text[position] - L'0';
            if (value > (INT32_MAX - digit) / 10) {
                for (std::int32_t& part : parts_) part = 0;
                return false;
            }
            value = value * 10 + digit;
        }
        parts_[read++] = value;
        while (position < text.size() && !IsDigit(text[position])) ++position;
        if (position == text.size()) break;
    }
    for (int i = read; i < 4; ++i) parts_[i] = fillPart;
    return true;
}

int JavaVersion::Compare(const JavaVersion& other) const {
    for (int i = 0; i < 4; ++i) {
        if (parts_[i] < other.parts_[i]) return -1;
        if (parts_[i] > other.parts_[i]) return 1;
    }
    return 0;
}

bool JavaVersion::Equals(const JavaVersion& other) const { return Compare(other) == 0; }

bool JavaVersion::MatchesPattern(const JavaVersion& pattern) const {
    int significant = 4;
    while (significant > 0 && pattern.parts_[significant - 1] == 0) --significant;
    for (int i = 0; i < significant; ++i) {
        if (parts_[i] != pattern.parts_[i]) return false;
    }
    return true;
}

bool JavaVersion::IsUnset() const {
    if (parts_[0] != 0 && parts_[0] != kVersionPartAny) return false;
    for (int i = 1; i < 4; ++i) {
        if (parts_[i] != parts_[0]) return false;
    }
    return true;
}

std::wstring JavaVersion::ToText() const {
    int highest = -1;
    for (int i = 0; i < 4; ++i) {
        if (parts_[i] != 0 && parts_[i] != kVersionPartAny) highest = i;
    }
    if (highest < 0) return L"0.0.0.0";
    // At least two parts are printed, except for a bound whose second part is
    // the filler (a maximum written "1"): it prints as written, without the
    // filler.
    const int last = highest >= 1 || parts_[1] != kVersionPartAny ? (highest < 1 ? 1 : highest) : 0;
    std::wstring text;
    for (int i = 0; i <= last; ++i) {
        if (i > 0) text += L'.';
        text += DecimalText(parts_[i]);
    }
    return text;
}

}  // namespace tavo::text
