// The argument area of the single-instance block and the names of the
// objects instances share.
#include "instance/instance_name.h"
#include "text/instance/shared_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace tavo::text;
using namespace tavo::instance;

namespace {

using List = std::vector<std::wstring>;

constexpr std::uint32_t kWriter = 0x1234, kOther = 0x5678;

struct Block {
    unsigned char bytes[kSharedBlockSize] = {};
    wchar_t* Area() { return reinterpret_cast<wchar_t*>(bytes + kArgumentAreaOffset); }
};

TEST(ForwardedArgumentsTest, ListsArriveAsTheyWereWrittenEmptyArgumentsIncluded) {
    const struct {
        List written;
        List read;
    } cases[] = {
        {{L"a", L"b"}, {L"a", L"b"}},
        {{}, {L""}},
        {{L""}, {L""}},
        {{L"", L"b"}, {L"", L"b"}},
        {{L"a", L""}, {L"a", L""}},
        {{L"a", L"", L"b"}, {L"a", L"", L"b"}},
        {{L"x", L"", L"", L"y", L"z"}, {L"x", L"", L"", L"y", L"z"}},
        {{L"", L""}, {L"", L""}},
        {{L"x y", L"\u03A9\U0001F600"}, {L"x y", L"\u03A9\U0001F600"}},
        {{std::wstring(518, L'f')}, {std::wstring(518, L'f')}},
        {List(519, L""), List(519, L"")},
    };
    for (const auto& c : cases) {
        Block block;
        std::memset(block.bytes + kArgumentAreaOffset, 0x55, kArgumentWordsEnd - kArgumentAreaOffset);  // left by an earlier start
        ASSERT_TRUE(WriteForwardedArguments(block.bytes, c.written, kWriter));
        EXPECT_EQ(ReadForwardedArguments(block.bytes), c.read) << c.written.size();
    }
}

// What a reader of the plain list sees: the texts, each with its NUL, and
// one more NUL; nothing else of the block changes but the words after it.
TEST(ForwardedArgumentsTest, TheAreaHoldsThePlainListAndOnlyItsWordsFollowIt) {
    for (const List& list : {List{L"a", L"", L"b"}, List{}, List{L"", L"c", L""}}) {
        Block block;
        std::memset(block.bytes, 0x33, sizeof block.bytes);
        ASSERT_TRUE(WriteForwardedArguments(block.bytes, list, kWriter));
        std::wstring plain;
        for (const std::wstring& text : list) plain += text + L'\0';
        plain.resize(kArgumentAreaSize / 2, L'\0');
        EXPECT_EQ(std::wstring(block.Area(), kArgumentAreaSize / 2), plain);
        for (std::size_t i = 0; i < sizeof block.bytes; ++i) {
            const bool written = i >= kArgumentAreaOffset && i < kArgumentWordsEnd;
            if (!written) {
                ASSERT_EQ(block.bytes[i], 0x33) << i;
            }
        }
    }
}

// A writer of the plain list alone, after this launcher's: the number left
// behind no longer fits, and the plain walk reads the new list.
TEST(ForwardedArgumentsTest, ANumberLeftByAnEarlierWriterIsNotUsed) {
    const struct {
        std::wstring area;
        List read;
    } cases[] = {
        {std::wstring(L"p\0q\0\0", 5), {L"p", L"q"}},
        {std::wstring(L"p\0\0q\0\0", 6), {L"p"}},
        {std::wstring(L"\0", 1), {L""}},
    };
    for (const auto& c : cases) {
        Block block;
        ASSERT_TRUE(WriteForwardedArguments(block.bytes, {L"a", L"", L"b", L"c"}, kWriter));
        std::fill(block.Area(), block.Area() + kArgumentAreaSize / 2, L'\0');
        std::copy(c.area.begin(), c.area.end(), block.Area());
        EXPECT_EQ(ReadForwardedArguments(block.bytes), c.read);
    }
}

TEST(ForwardedArgumentsTest, AListPast1040BytesIsNotWritten) {
    for (const List& list : {List{std::wstring(519, L'x')}, List{L"a", std::wstring(517, L'y')}, List(520, L"")}) {
        Block block;
        block.Area()[0] = L'k';
        EXPECT_FALSE(WriteForwardedArguments(block.bytes, list, kWriter));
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

// The primary takes a request's arguments only when the words name its
// sender as their writer, or when a writer of the plain list left no words
// that fit; it clears the words after each request.
TEST(ForwardedArgumentsTest, ARequestTakesOnlyTheArgumentsOfItsOwnWriter) {
    const struct {
        const char* name;
        std::function<void(Block&)> layOut;
        std::uint32_t sender;
        bool taken;
        List read;
    } cases[] = {
        {"its own writer's", [](Block& b) { ASSERT_TRUE(WriteForwardedArguments(b.bytes, {L"a", L""}, kWriter)); }, kWriter, true,
         {L"a", L""}},
        {"another writer's", [](Block& b) { ASSERT_TRUE(WriteForwardedArguments(b.bytes, {L"a", L""}, kWriter)); }, kOther, false,
         {}},
        {"withdrawn", [](Block& b) {
             ASSERT_TRUE(WriteForwardedArguments(b.bytes, {L"a"}, kWriter));
             WithdrawForwardedArguments(b.bytes);
         },
         kWriter, false, {}},
        {"a plain writer's", [](Block& b) { std::copy_n(L"p\0q\0", 4, b.Area()); }, kOther, true, {L"p", L"q"}},
        // A plain writer after this launcher's and after a withdrawal: the
        // words left behind do not fit its list.
        {"a plain writer's after a withdrawal", [](Block& b) {
             ASSERT_TRUE(WriteForwardedArguments(b.bytes, {L"a"}, kWriter));
             WithdrawForwardedArguments(b.bytes);
             std::fill(b.Area(), b.Area() + kArgumentAreaSize / 2, L'\0');
         },
         kOther, true, {L""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Block block;
        c.layOut(block);
        List read;
        EXPECT_EQ(TakeForwardedArguments(block.bytes, c.sender, read), c.taken);
        EXPECT_EQ(read, c.read);
        for (std::size_t i = kArgumentCountOffset; i < kArgumentWordsEnd; ++i) ASSERT_EQ(block.bytes[i], 0) << i;
    }
}

// Words that the primary cleared are not met again by a writer of the plain
// list who leaves the same bytes in the area: two empty arguments, then no
// argument at all, are both all zero there.
TEST(ForwardedArgumentsTest, APlainWriterAfterATakenRequestReadsItsOwnList) {
    Block block;
    ASSERT_TRUE(WriteForwardedArguments(block.bytes, {L"", L""}, kWriter));
    List first;
    ASSERT_TRUE(TakeForwardedArguments(block.bytes, kWriter, first));
    EXPECT_EQ(first, (List{L"", L""}));
    std::fill(block.Area(), block.Area() + kArgumentAreaSize / 2, L'\0');  // the plain writer, no arguments
    List second;
    ASSERT_TRUE(TakeForwardedArguments(block.bytes, kOther, second));
    EXPECT_EQ(second, List{L""});
}

// What a reader of the plain list (an older primary) makes of a withdrawn
// area: one empty text, none of the withdrawn arguments.
TEST(ForwardedArgumentsTest, AWithdrawnAreaHoldsNoneOfTheArguments) {
    Block block;
    ASSERT_TRUE(WriteForwardedArguments(block.bytes, {L"secret", L"b"}, kWriter));
    WithdrawForwardedArguments(block.bytes);
    EXPECT_EQ(ReadForwardedArguments(block.bytes), List{L""});
    EXPECT_EQ(std::wstring(block.Area(), 6), std::wstring(6, L'\0'));
}

TEST(InstanceObjectNameTest, BackslashesBecomeUnderscores) {
    EXPECT_EQ(InstanceObjectName(L"C:\\Apps\\Tool\\tool.exe"), L"C:_Apps_Tool_tool.exe");
    EXPECT_EQ(InstanceObjectName(L"\\\\server\\share\\Tool.exe"), L"__server_share_Tool.exe");
}

}  // namespace
