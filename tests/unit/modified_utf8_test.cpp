// Text to and from the modified UTF-8 of JNI.
#include "jni/modified_utf8.h"

#include <gtest/gtest.h>

using namespace tavo::jni;

namespace {

TEST(ModifiedUtf8Test, EncodesEachUtf16UnitOnItsOwn) {
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"com/example/App", "com/example/App"},
        {std::wstring(L"a\0b", 3), "a\xC0\x80" "b"},
        {L"\u00FC\u07FF", "\xC3\xBC\xDF\xBF"},
        {L"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF"},
        {L"\U0001F600", "\xED\xA0\xBD\xED\xB8\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToModifiedUtf8(c.text), c.bytes);
}

struct DecodeCase {
    const char* name;
    const char* bytes;
    std::wstring text;
};

class ModifiedUtf8DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(ModifiedUtf8DecodeTest, DecodesToUtf16Units) { EXPECT_EQ(FromModifiedUtf8(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ModifiedUtf8DecodeTest,
    testing::Values(DecodeCase{"Ascii", "at App.main(App.java:7)", L"at App.main(App.java:7)"},
                    DecodeCase{"TwoAndThreeBytes", "\xC3\xA4\xC3\x9F \xE4\xB8\xAD\xE2\x82\xAC", L"\u00e4\u00df \u4e2d\u20ac"},
                    DecodeCase{"EncodedNul", "a\xC0\x80" "b", std::wstring(L"a\0b", 3)},
                    // U+1F600 as two encoded surrogates.
                    DecodeCase{"Surrogates", "\xED\xA0\xBD\xED\xB8\x80", L"\U0001F600"},
                    DecodeCase{"CutSequenceAtTheEnd", "x\xE4\xB8", L"x\xFFFD\xFFFD"},
                    DecodeCase{"StrayContinuation", "\x80y", L"\xFFFDy"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

}  // namespace
