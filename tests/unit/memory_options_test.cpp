#include "jvm/machine_memory.h"
#include "text/jvm/memory_options.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavo::text;
using namespace tavo::jvm;

namespace {

constexpr std::uint32_t kMaxSize = 4294967295u;
constexpr std::uint64_t kGiB = 1073741824;

std::string Show(const std::wstring& text) { return testing::PrintToString(text); }

TEST(ParseNumberFields, ReadsColonSeparatedNumbersBeforeTheUnitLetter) {
    struct Case {
        const wchar_t* text;
        std::size_t prefixLength;
        std::vector<std::uint32_t> numbers;
    } const cases[] = {
        {L"-Xmx25:128:1024p", 4, {25, 128, 1024}},
        {L"-Xmx:256P", 4, {0, 256}},
        {L"-Xmx50P", 4, {50}},
        {L"-XmxP", 5, {}},
        {L"", 0, {}},
        {L"1:2m", 0, {1, 2}},
        {L"=1m", 1, {1}},
        // The last character is never part of a number, digit or not.
        {L"1048576", 0, {104857}},
        {L"7", 0, {0}},
        {L"-Xmx5a0P", 4, {50}},
        {L"-Xmx1:2:3:4P", 4, {1, 2, 3, 4}},
        // Numbers beyond 32 bits saturate.
        {L"-Xmx4294967295P", 4, {kMaxSize}},
        {L"-Xmx4294967296P", 4, {kMaxSize}},
        {L"-Xmx99999999999999999999:1P", 4, {kMaxSize, 1}},
    };
    for (const auto& c : cases) {
        NumberFields fields = ParseNumberFields(c.text);
        EXPECT_EQ(fields.prefixLength, c.prefixLength) << Show(c.text);
        EXPECT_EQ(fields.numbers, c.numbers) << Show(c.text);
    }
}

TEST(ParseStackSize, TakesAPlainNumberWithAnOptionalUnit) {
    struct Case {
        const wchar_t* text;  // after "-Xss"
        std::uint32_t bytes;
    } const cases[] = {
        {L"1m", 1048576},
        {L"512k", 524288},
        {L"2m", 2097152},
        {L"2M", 2097152},
        {L"1g", 1073741824},
        {L"1048576", 1048576},
        {L"1", 1},
        {L"104857K", 107373568},
        {L"64x", 64},
        {L"=1m", 0},
        {L"1:2m", 0},
        {L"m", 0},
        {L"", 0},
        // Beyond 32 bits the size saturates.
        {L"4g", kMaxSize},
        {L"4194304k", kMaxSize},
        {L"4294967296", kMaxSize},
        {L"4194303k", 4294966272u},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseStackSize(c.text), c.bytes) << Show(c.text);
}

TEST(SizeUnitFactor, KnowsKilobytesMegabytesAndGigabytes) {
    struct Case {
        wchar_t letter;
        std::uint32_t factor;
    } const cases[] = {
        {L'k', 1024}, {L'K', 1024}, {L'm', 1048576}, {L'M', 1048576}, {L'g', 1073741824},
        {L'G', 1073741824}, {L't', 1}, {L'P', 1}, {L'0', 1}, {L' ', 1},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeUnitFactor(c.letter), c.factor) << char(c.letter);
}

TEST(IsMemoryFractionOption, NeedsASizeOptionAndAUnitLetter) {
    for (const wchar_t* token : {L"-Xmx50P", L"-Xms10:64T", L"-Xss10p", L"-Xmx1t", L"-XmxP", L"-Xmx=50P"}) {
        EXPECT_TRUE(IsMemoryFractionOption(token)) << Show(token);
    }
    for (const wchar_t* token : {L"-Xmx512m", L"-XMX50P", L"-Xmn50P", L"-xmx50P", L"-Xm", L"", L"-Xss",
                                 L"-Dx=50P", L"-Xmx50 P "}) {
        EXPECT_FALSE(IsMemoryFractionOption(token)) << Show(token);
    }
}

TEST(ComputeMemoryOption, ScalesTheBaseAndAppliesTheBounds) {
    struct Case {
        const wchar_t* token;
        std::uint64_t totalPhysical, availableVirtual;
        const wchar_t* result;
    } const cases[] = {
        {L"-Xmx50P", 1 * kGiB, 0, L"-Xmx524288K"},
        {L"-Xmx50P", 2 * kGiB, 0, L"-Xmx1048576K"},
        {L"-Xmx50:0:512P", 2 * kGiB, 0, L"-Xmx524288K"},
        {L"-Xmx200P", 1 * kGiB, 0, L"-Xmx2097152K"},
        {L"-Xmx25:1024P", 1 * kGiB, 0, L"-Xmx1048576K"},
        {L"-Xmx25:128:1024p", 1 * kGiB, 0, L"-Xmx262144K"},
        {L"-Xms10P", 1 * kGiB, 0, L"-Xms104857K"},
        {L"-Xss10P", 1 * kGiB, 0, L"-Xss104857K"},
        {L"-XmxP", 1 * kGiB, 0, L"-Xmx0K"},
        {L"-Xmx:256P", 1 * kGiB, 0, L"-Xmx262144K"},
        {L"-Xmx=50P", 1 * kGiB, 0, L"-Xmx=524288K"},
        // T takes the free address space as the base.
        {L"-Xmx75:0:256T", 1 * kGiB, 2 * kGiB, L"-Xmx262144K"},
        {L"-Xmx75:0:256t", 1 * kGiB, 256 * 1048576, L"-Xmx196608K"},
        {L"-Xms10:64T", 8 * kGiB, 256 * 1048576, L"-Xms65536K"},
        // The minimum wins over a smaller maximum.
        {L"-Xmx50:800:256P", 1 * kGiB, 0, L"-Xmx819200K"},
        // Beyond 32 bits of kilobytes the size saturates; a maximum that large
        // limits nothing.
        {L"-Xmx200P", 4096 * kGiB, 0, L"-Xmx4294967295K"},
        {L"-Xmx0:5000000P", 1 * kGiB, 0, L"-Xmx4294967295K"},
        {L"-Xmx50:0:5000000P", 1 * kGiB, 0, L"-Xmx524288K"},
        {L"-Xmx99999999999P", 1 * kGiB, 0, L"-Xmx4294967295K"},
    };
    for (const auto& c : cases) {
        MemoryFigures figures;
        figures.totalPhysical = c.totalPhysical;
        figures.availableVirtual = c.availableVirtual;
        EXPECT_EQ(ComputeMemoryOption(c.token, figures), c.result) << Show(c.token);
    }
}

MEMORYSTATUS MemoryStatus() {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    return status;
}

// The size in kilobytes of a rewritten option "-Xmx<size>K".
std::uint64_t RewrittenSize(const std::wstring& option) {
    EXPECT_EQ(option.compare(0, 4, L"-Xmx"), 0) << Show(option);
    EXPECT_EQ(option.back(), L'K') << Show(option);
    return std::stoull(option.substr(4, option.size() - 5));
}

TEST(MachineMemory, ComesFromTheMemoryStatus) {
    MEMORYSTATUS status = MemoryStatus();
    EXPECT_EQ(ReadMachineMemory().totalPhysical, status.dwTotalPhys);

    std::uint64_t physicalKilobytes = status.dwTotalPhys >> 10;
    EXPECT_EQ(RewrittenSize(ComputeMemoryOption(L"-Xmx100P")), std::min<std::uint64_t>(physicalKilobytes, kMaxSize));
    EXPECT_EQ(RewrittenSize(ComputeMemoryOption(L"-Xmx50P")),
              std::min<std::uint64_t>(static_cast<std::uint64_t>(physicalKilobytes * 0.5), kMaxSize));

    // The free address space moves a little between readings.
    std::uint64_t before = MemoryStatus().dwAvailVirtual >> 10;
    std::uint64_t size = RewrittenSize(ComputeMemoryOption(L"-Xmx100T"));
    std::uint64_t after = MemoryStatus().dwAvailVirtual >> 10;
    EXPECT_GE(size, std::min({before, after, std::uint64_t{kMaxSize}}));
    EXPECT_LE(size, std::min(std::max(before, after), std::uint64_t{kMaxSize}));
}

}  // namespace
