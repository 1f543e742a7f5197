// Java version numbers: four signed parts, parsed leniently from any text.
#pragma once

#include <cstdint>
#include <string>

namespace tavo::text {

// Filler for the parts an upper bound leaves open.
constexpr std::int32_t kVersionPartAny = 65535;

class JavaVersion {
public:
    JavaVersion() = default;
    JavaVersion(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) : parts_{a, b, c, d} {}

    // Reads the digit runs of the text into the parts; parts the text does not
    // supply get fillPart. False (all parts 0) for a text without digits or a
    // part above 2147483647. Callers that want the value read it either way.
    bool Parse(const std::wstring& text, std::int32_t fillPart);
    int Compare(const JavaVersion& other) const;
    [[nodiscard]] bool Equals(const JavaVersion& other) const;
    // Whether this version satisfies a preferred-version pattern: the
    // pattern's trailing zero parts match anything.
    [[nodiscard]] bool MatchesPattern(const JavaVersion& pattern) const;
    // All parts 0 or all parts 65535: no bound.
    [[nodiscard]] bool IsUnset() const;
    std::wstring ToText() const;

    std::int32_t Part(int index) const { return parts_[index]; }

private:
    std::int32_t parts_[4] = {0, 0, 0, 0};
};

}  // namespace tavo::text
