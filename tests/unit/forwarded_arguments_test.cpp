// The argument area of the single-instance block and the names of the
// objects instances share.
#include "instance/instance_name.h"
#include "instance/shared_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using List = std::vector<std::wstring>;

struct Block {
    unsigned char bytes[kSharedBlockSize] = {};
    wchar_t* Area() { return reinterpret_cast<wchar_t*>(bytes + kArgumentAreaOffset); }
};

TEST(ForwardedArgumentsTest, ListsArriveAsTheyWereWrittenSaveAnEmptyLastOne) {
    const struct {
        List written;
        List read;
    } cases[] = {
        {{L"a", L"b"}, {L"a", L"b"}},
        {{}, {L""}},
        {{L"", L"b"}, {L"", L"b"}},
        {{L"a", L""}, {L"a"}},
        {{L"x y", L"\u03A9\U0001F600"}, {L"x y", L"\u03A9\U0001F600"}},
        {{std::wstring(518, L'f')}, {std::wstring(518, L'f')}},
    };
    for (const auto& c : cases) {
        Block block;
        std::memset(block.bytes + kArgumentAreaOffset, 0x55, kArgumentAreaSize);  // left by an earlier start
        ASSERT_TRUE(WriteForwardedArguments(block.bytes, c.written));
        EXPECT_EQ(ReadForwardedArguments(block.bytes), c.read);
    }
}

TEST(ForwardedArgumentsTest, AListPast1040BytesIsNotWritten) {
    for (const List& list : {List{std::wstring(519, L'x')}, List{L"a", std::wstring(517, L'y')}}) {
        Block block;
        block.Area()[0] = L'k';
        EXPECT_FALSE(WriteForwardedArguments(block.bytes, list));
        EXPECT_EQ(block.Area()[0], L'k');
    }
}

TEST(ForwardedArgumentsTest, ReadsStopAtTheEndOfTheArea) {
    const std::wstring full(kArgumentAreaSize / 2, L'g');
    const struct {
        std::wstring area;  // the start of the area; the rest as given below
        wchar_t rest;
        List read;
    } cases[] = {
        {L"", L'g', {full}},                                          // no terminator at all
        {std::wstring(L"a\0b\0", 4), L'g', {L"a", L"b", full.substr(4)}},  // the last text runs to the end
        {std::wstring(L"a\0\0b", 4), L'g', {L"a"}},                   // the list ends at the double NUL
    };
    for (const auto& c : cases) {
        Block block;
        std::fill(block.Area(), block.Area() + kArgumentAreaSize / 2, c.rest);
        std::copy(c.area.begin(), c.area.end(), block.Area());
        // Bytes after the area that a careless reader would take in.
        std::memset(block.bytes + kArgumentAreaOffset + kArgumentAreaSize, 0x41, 8);
        EXPECT_EQ(ReadForwardedArguments(block.bytes), c.read);
    }
}

TEST(InstanceObjectNameTest, BackslashesBecomeUnderscores) {
    EXPECT_EQ(InstanceObjectName(L"C:\\Apps\\Tool\\tool.exe"), L"C:_Apps_Tool_tool.exe");
    EXPECT_EQ(InstanceObjectName(L"\\\\server\\share\\Tool.exe"), L"__server_share_Tool.exe");
}

}  // namespace
