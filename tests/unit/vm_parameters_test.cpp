#include "text/jvm/vm_parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace tavo::text;

namespace {

struct SplitCase {
    const wchar_t* text;
    std::vector<std::wstring> parameters;  // as written, quotes still in place
};

// Blanks after a parameter are skipped as a run, but a blank at the very start ends an empty first
// parameter. Hence " -Xmx256m" gives two entries and a text of blanks gives one.
TEST(SplitVmParameters, SeparatesAtBlanksOutsideQuotes) {
    const SplitCase cases[] = {
        {L"", {}},
        {L"-Xmx256m", {L"-Xmx256m"}},
        {L"-Xmx256m  -Dx=\"a b\"  ", {L"-Xmx256m", L"-Dx=\"a b\""}},
        {L" -Xmx256m", {L"", L"-Xmx256m"}},
        {L"   ", {L""}},
        {L"-Dq=\"say \"\" -Xss1m", {L"-Dq=\"say \"\"", L"-Xss1m"}},
        // An unclosed quote protects nothing.
        {L"-Dx=\"a b", {L"-Dx=\"a", L"b"}},
        {L"-Da=\"1 2\"x\"3 4\" -Db", {L"-Da=\"1 2\"x\"3 4\"", L"-Db"}},
        {L"\"-Dp=C:\\Program Files\\App\" -client", {L"\"-Dp=C:\\Program Files\\App\"", L"-client"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitVmParameters(c.text), c.parameters) << "text: " << testing::PrintToString(std::wstring(c.text));
    }
}

// The end is the index of the separating blank, or the length of the text. In -Dx="a b the quote
// at 4 is never closed, so the blank at 6 counts.
TEST(FindParameterEnd, SkipsQuotedBlanks) {
    struct Case {
        const wchar_t* text;
        std::size_t start, end;
    } const cases[] = {
        {L"-Xmx256m  -Dx", 0, 8},
        {L"-Xmx256m  -Dx", 10, 13},
        {L"-Dx=\"a b\" -Dy", 0, 9},
        {L"-Dx=\"a b\"", 0, 9},
        {L"-Dx=\"a b", 0, 6},
        {L"-Dq=\"say \"\" x", 0, 11},
        // A doubled quote closes the stretch; the blank after it separates.
        {L"-Dq=\"a\"\"b c\" d", 0, 9},
        {L" x", 0, 0},
        {L"abc", 0, 3},
        {L"\"a b\"\"c d\"", 0, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindParameterEnd(c.text, c.start), c.end)
            << "text: " << testing::PrintToString(std::wstring(c.text)) << " from " << c.start;
    }
}

// In "a""b" the first quote opens and the doubled one closes, leaving one quote behind; the last
// has no partner and stays, which gives a"b".
TEST(RemoveQuotes, KeepsTheQuotedTextAndOneQuoteOfADoubledClose) {
    struct Case {
        const wchar_t* token;
        const wchar_t* result;
    } const cases[] = {
        {L"-Dx=\"a b\"", L"-Dx=a b"},
        {L"-Dapp.dir=\"C:\\Program Files\\App\"", L"-Dapp.dir=C:\\Program Files\\App"},
        {L"-Dq=\"say \"\"", L"-Dq=say \""},
        {L"-Dx=\"a", L"-Dx=\"a"},
        {L"\"a\"\"b\"", L"a\"b\""},
        {L"\"a\"x\"b\"", L"axb"},
        {L"\"\"", L""},
        {L"\"\"\"", L"\""},
        {L"-Xmx256m", L"-Xmx256m"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        std::wstring token = c.token;
        RemoveQuotes(token);
        EXPECT_EQ(token, c.result) << "token: " << testing::PrintToString(std::wstring(c.token));
    }
}

// Splitting and quote removal take time in proportion to the text: 100000
// parameters in one text, and one token of 100000 quoted stretches, are done
// in well under a second (each doubling of the text used to cost four times
// as much, minutes for these).
TEST(SplitVmParameters, LargeTextsTakeLinearTime) {
    constexpr int kCount = 100000;
    std::wstring text;
    for (int i = 0; i < kCount; ++i) text += L"-Dp" + std::to_wstring(i) + L"=\"a b\"  ";
    std::wstring token;
    std::wstring unquoted;
    for (int i = 0; i < kCount; ++i) {
        token += L"\"x\"y";
        unquoted += L"xy";
    }

    // The clock starts after the texts are built, so only splitting and quote removal are
    // measured.
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::wstring> parameters = SplitVmParameters(text);
    for (std::wstring& parameter : parameters) RemoveQuotes(parameter);
    RemoveQuotes(token);
    const auto elapsed = std::chrono::steady_clock::now() - started;

    // ASSERT, since front() and back() must not be called on an empty vector.
    ASSERT_EQ(parameters.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(parameters.front(), L"-Dp0=a b");
    EXPECT_EQ(parameters.back(), L"-Dp" + std::to_wstring(kCount - 1) + L"=a b");
    EXPECT_TRUE(token == unquoted) << "quotes left: " << std::count(token.begin(), token.end(), L'"');
    EXPECT_LT(elapsed, std::chrono::seconds(3));
}

}  // namespace
