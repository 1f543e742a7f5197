#include "text/ui/link_colour.h"

#include <gtest/gtest.h>

#include <string>

using namespace tavo::text;

namespace {

constexpr std::uint32_t kUnchanged = 0xABCDEF;

struct ColourCase {
    const wchar_t* text;
    bool valid;
    std::uint32_t expected;  // red in the low byte
};

TEST(ParseLinkColourTest, ReadsThreeDecimalPartsAndTheirLowBytes) {
    const ColourCase cases[] = {
        {L"0,0,255", true, 0xFF0000},
        {L"255,0,0", true, 0x0000FF},
        {L"300,0,0", true, 44},  // only the low 8 bits of 300
        {L"1,2,3", true, 0x030201},
        {L" 12, +34,\t56", true, 0x38220C},
        {L"-1,0,256", true, 0x0000FF},
        {L"12abc,7x,9 9", true, 0x09070C},  // each part stops at its first other character
        {L",,5", true, 0x050000},
        {L"a,b,c", true, 0},
        {L"4294967297,0,0", true, 1},  // 2^32 + 1
        {L"255,128", false, kUnchanged},
        {L"1,2,", false, kUnchanged},
        {L"", false, kUnchanged},
        {L"0 0 255", false, kUnchanged},
    };
    for (const ColourCase& c : cases) {
        std::uint32_t colour = kUnchanged;
        EXPECT_EQ(ParseLinkColour(c.text, colour), c.valid) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(colour, c.expected) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(ParseLinkColourTest, NeverReadsPastTheGivenLength) {
    // A value without NUL whose characters after the length would make it
    // valid, or another colour, if they were read.
    const wchar_t buffer[] = {L'1', L',', L'2', L',', L'7', L'9'};
    std::uint32_t colour = kUnchanged;
    EXPECT_FALSE(ParseLinkColour(std::wstring_view(buffer, 4), colour));
    EXPECT_EQ(colour, kUnchanged);
    EXPECT_TRUE(ParseLinkColour(std::wstring_view(buffer, 5), colour));
    EXPECT_EQ(colour, 0x070201u);
}

}  // namespace
