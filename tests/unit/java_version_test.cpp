#include "runtime/version_requirement.h"
#include "text/runtime/java_version.h"

#include <gtest/gtest.h>

using namespace tavo::text;
using namespace tavo::runtime;

namespace {

// Drops the result of Parse on purpose of the callers' tables: a text without digits, such as "",
// yields the all-zero version, which they use for "no bound" and "any pattern".
JavaVersion V(const wchar_t* text, std::int32_t fill = 0) {
    JavaVersion version;
    version.Parse(text, fill);
    return version;
}

std::vector<std::int32_t> Parts(const JavaVersion& v) { return {v.Part(0), v.Part(1), v.Part(2), v.Part(3)}; }

struct ParseCase {
    const wchar_t* text;
    std::int32_t fill;
    bool ok;
    std::vector<std::int32_t> parts;
};

class JavaVersionParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JavaVersionParseTest, ReadsDigitRuns) {
    // Starts from nonzero parts, so a failed parse has to reset all four and cannot pass by
    // leaving the object untouched.
    JavaVersion version(9, 9, 9, 9);
    EXPECT_EQ(version.Parse(GetParam().text, GetParam().fill), GetParam().ok);
    EXPECT_EQ(Parts(version), GetParam().parts);
}

// Any non-digits separate the runs, leading ones are skipped, and what follows the fourth run is
// ignored, as in "1.8.0_301-b09". A run above 2147483647 fails the whole text: "1.99999999999"
// gives four zeros, neither the 1 already read nor the filler.
INSTANTIATE_TEST_SUITE_P(
    Cases, JavaVersionParseTest,
    ::testing::Values(ParseCase{L"1.8.0_301", 0, true, {1, 8, 0, 301}},
                      ParseCase{L"1.8.0_301-b09", 0, true, {1, 8, 0, 301}},
                      ParseCase{L"1.8.0.301", 0, true, {1, 8, 0, 301}},
                      ParseCase{L"1.6", 0, true, {1, 6, 0, 0}},
                      ParseCase{L"1.6", kVersionPartAny, true, {1, 6, 65535, 65535}},
                      ParseCase{L"jdk-11.0.2+9", 0, true, {11, 0, 2, 9}},
                      ParseCase{L"  7", 0, true, {7, 0, 0, 0}},
                      ParseCase{L"9", 0, true, {9, 0, 0, 0}},
                      ParseCase{L"2147483647", 0, true, {2147483647, 0, 0, 0}},
                      ParseCase{L"2147483648", 0, false, {0, 0, 0, 0}},
                      ParseCase{L"1.99999999999", kVersionPartAny, false, {0, 0, 0, 0}},
                      ParseCase{L"abc", kVersionPartAny, false, {0, 0, 0, 0}},
                      ParseCase{L"any", 0, false, {0, 0, 0, 0}},
                      ParseCase{L"", kVersionPartAny, false, {0, 0, 0, 0}}));

TEST(JavaVersionTest, ComparesPartsInOrderAsSignedNumbers) {
    EXPECT_GT(V(L"9").Compare(V(L"1.8.0_301")), 0);
    EXPECT_GT(V(L"10").Compare(V(L"9")), 0);
    // The maximum "1.7" stands for 1.7.65535.65535, so update 80 lies below it, while 1.8 in the
    // next check is already above it in the second part.
    EXPECT_LT(V(L"1.7.0.80").Compare(V(L"1.7", kVersionPartAny)), 0);
    EXPECT_GT(V(L"1.8").Compare(V(L"1.7", kVersionPartAny)), 0);
    EXPECT_EQ(V(L"1.8.0_301").Compare(V(L"1.8.0.301")), 0);
    EXPECT_TRUE(V(L"1.8.0_301").Equals(V(L"1.8.0.301")));
    EXPECT_FALSE(V(L"1.8").Equals(V(L"1.8", kVersionPartAny)));
}

struct PatternCase {
    const wchar_t* candidate;
    const wchar_t* pattern;
    bool matches;
};

class JavaVersionPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(JavaVersionPatternTest, TrailingZerosOfThePatternMatchAnything) {
    EXPECT_EQ(V(GetParam().candidate).MatchesPattern(V(GetParam().pattern)), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, JavaVersionPatternTest,
                         ::testing::Values(PatternCase{L"1.6.0.21", L"1.6", true},
                                           PatternCase{L"1.6.1.0", L"1.6", true},
                                           PatternCase{L"1.6.1.5", L"1.6.0", true},
                                           PatternCase{L"1.7.0.0", L"1.6", false},
                                           PatternCase{L"1.6.0.21", L"1.6.0.21", true},
                                           PatternCase{L"1.6.0.22", L"1.6.0.21", false},
                                           PatternCase{L"1.0.5.3", L"1.0.5", true},
                                           PatternCase{L"1.1.5.0", L"1.0.5", false},
                                           PatternCase{L"11.0.2.9", L"", true},
                                           PatternCase{L"0.0.0.0", L"", true}));

// All four parts must agree on zero or on the filler; a single part that differs makes the version
// a set one.
TEST(JavaVersionTest, UnsetMeansAllZeroOrAllFiller) {
    EXPECT_TRUE(JavaVersion().IsUnset());
    EXPECT_TRUE(JavaVersion(65535, 65535, 65535, 65535).IsUnset());
    EXPECT_FALSE(JavaVersion(0, 0, 0, 5).IsUnset());
    EXPECT_FALSE(JavaVersion(65535, 65535, 65535, 0).IsUnset());
    EXPECT_FALSE(V(L"1.6", kVersionPartAny).IsUnset());
}

// Zeros and fillers at the end are dropped, but a zero second part stays, so "11" prints as 11.0.
// Zeros before a nonzero part stay too. Both unset forms print as 0.0.0.0.
TEST(JavaVersionTest, PrintsAtLeastTwoPartsWithoutFillers) {
    EXPECT_EQ(V(L"1.6").ToText(), L"1.6");
    EXPECT_EQ(V(L"1.6", kVersionPartAny).ToText(), L"1.6");
    EXPECT_EQ(V(L"1.8.0_301").ToText(), L"1.8.0.301");
    EXPECT_EQ(V(L"11").ToText(), L"11.0");
    EXPECT_EQ(JavaVersion(0, 0, 0, 5).ToText(), L"0.0.0.5");
    EXPECT_EQ(JavaVersion().ToText(), L"0.0.0.0");
    EXPECT_EQ(JavaVersion(65535, 65535, 65535, 65535).ToText(), L"0.0.0.0");
    // A maximum written "1" shows as written, never with its filler.
    EXPECT_EQ(V(L"1", kVersionPartAny).ToText(), L"1");
}

struct RequirementCase {
    const wchar_t* minimum;
    const wchar_t* maximum;  // parsed with the filler, as the settings do
    const wchar_t* text;
};

class VersionRequirementTest : public ::testing::TestWithParam<RequirementCase> {};

TEST_P(VersionRequirementTest, PhrasesTheBounds) {
    // Built directly, because the word "any" has no digits and would parse to zeros instead of
    // fillers.
    const JavaVersion any(65535, 65535, 65535, 65535);
    const std::wstring maximum = GetParam().maximum;
    EXPECT_EQ(VersionRequirementText(V(GetParam().minimum), maximum == L"any" ? any : V(maximum.c_str(), kVersionPartAny)),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionRequirementTest,
                         ::testing::Values(RequirementCase{L"", L"", L"neueste Version"},
                                           RequirementCase{L"", L"any", L"neueste Version"},
                                           RequirementCase{L"", L"1.7", L"maximum Version 1.7"},
                                           RequirementCase{L"1.6", L"any", L"minimum Version 1.6"},
                                           RequirementCase{L"1.6", L"1.8", L"Version zwischen 1.6 und 1.8"},
                                           RequirementCase{L"1.8", L"1.8", L"Version zwischen 1.8 und 1.8"},
                                           RequirementCase{L"1.8.0.0", L"1.8.0.0", L"Version 1.8 erforderlich"}));

}  // namespace
