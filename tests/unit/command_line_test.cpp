#include "text/launcher/command_line.h"

#include <gtest/gtest.h>

using namespace tavo::text;

namespace {

struct SplitCase {
    const wchar_t* text;
    std::vector<std::wstring> tokens;
};

class SplitArgumentsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitArgumentsTest, SplitsLikeTheLauncherCommandLine) {
    EXPECT_EQ(SplitArguments(GetParam().text), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitArgumentsTest,
    ::testing::Values(
        SplitCase{L"", {}},
        SplitCase{L"\"C:\\Program Files\\App\\launcher.exe\" a b", {L"C:\\Program Files\\App\\launcher.exe", L"a", L"b"}},
        SplitCase{L"app \"two words\" x", {L"app", L"two words", L"x"}},
        SplitCase{L"app say\"hi\"there", {L"app", L"say\"hi\"there"}},
        SplitCase{L"app \"open to the end", {L"app", L"open to the end"}},
        SplitCase{L"app \"\" x", {L"app", L"", L"x"}},
        SplitCase{L"app    a     b   ", {L"app", L"a", L"b"}},
        SplitCase{L"app a\tb", {L"app", L"a\tb"}},
        SplitCase{L"app \"q\"next", {L"app", L"q", L"next"}},
        SplitCase{L"app C:\\dir\\ \\\"x", {L"app", L"C:\\dir\\", L"\\\"x"}},
        SplitCase{L"\"\"", {L""}}));

TEST(FindArgumentTest, MatchesWholeTextsWithLetterCase) {
    const std::vector<std::wstring> list = {L"a", L"-nosplash", L"/nosplash", L"-nosplash"};
    EXPECT_EQ(FindArgument(list, L"-nosplash"), 1);
    EXPECT_EQ(FindArgument(list, L"/nosplash"), 2);
    EXPECT_EQ(FindArgument(list, L"-NoSplash"), -1);
    EXPECT_EQ(FindArgument(list, L"nosplash"), -1);
    EXPECT_EQ(FindArgument({}, L"a"), -1);
}

TEST(TrimWhiteSpaceTest, RemovesAllWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(TrimWhiteSpace(L" \t\r\n app  a \t"), L"app  a");
    EXPECT_EQ(TrimWhiteSpace(L"   "), L"");
    EXPECT_EQ(TrimWhiteSpace(L"x"), L"x");
}

}  // namespace
