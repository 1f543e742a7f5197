#include "runtime/image_machine.h"

#include "launcher_driver.h"
#include "runtime_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace tavo::runtime;

namespace {

TEST(ReadImageMachine, ReadsTheMachineOfBuiltImages) {
    const ImageMachine x86 = ReadImageMachine(e2e::X86Image());
    EXPECT_TRUE(x86.valid);
    EXPECT_EQ(x86.machine, IMAGE_FILE_MACHINE_I386);

    const ImageMachine x64 = ReadImageMachine(e2e::X64Image());
    EXPECT_TRUE(x64.valid);
    EXPECT_EQ(x64.machine, IMAGE_FILE_MACHINE_AMD64);
}

// A DOS header whose NT header offset is ntOffset, padded to ntOffset bytes.
std::string DosHeader(std::uint32_t ntOffset) {
    std::string bytes(64, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    for (int i = 0; i < 4; ++i) bytes[0x3C + i] = static_cast<char>((ntOffset >> (8 * i)) & 0xFF);
    if (ntOffset > bytes.size()) bytes.resize(ntOffset, '\0');
    return bytes;
}

// "PE\0\0" and a 20-byte file header that starts with the machine.
std::string NtHeaders(std::uint16_t machine) {
    std::string bytes("PE\0\0", 4);
    bytes += static_cast<char>(machine & 0xFF);
    bytes += static_cast<char>(machine >> 8);
    bytes.resize(4 + 20, '\0');
    return bytes;
}

struct ImageCase {
    const char* name;
    std::string bytes;
    bool valid;
    std::uint16_t machine;
};

class ImageFileTest : public testing::TestWithParam<ImageCase> {};

TEST_P(ImageFileTest, ReadsOnlyWithinTheFile) {
    const ImageCase& c = GetParam();
    e2e::TempFolder folder;
    const std::wstring path = folder / L"jvm.dll";
    e2e::WriteBinaryFile(path, c.bytes);

    const ImageMachine image = ReadImageMachine(path);

    EXPECT_EQ(image.valid, c.valid);
    if (c.valid) {
        EXPECT_EQ(image.machine, c.machine);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HeaderLayouts, ImageFileTest,
    testing::Values(
        // The file ends exactly with the file header.
        ImageCase{"SmallestComplete", DosHeader(64) + NtHeaders(0x1234), true, 0x1234},
        ImageCase{"NtHeadersInsideTheDosHeader", DosHeader(16).replace(16, 24, NtHeaders(0x8664)), true,
                  0x8664},
        ImageCase{"Empty", "", false, 0},
        ImageCase{"MzOnly", "MZ", false, 0},
        ImageCase{"DosHeaderCutShort", DosHeader(64).substr(0, 63), false, 0},
        ImageCase{"NtOffsetPastTheEnd", DosHeader(0x1000).substr(0, 100), false, 0},
        ImageCase{"NtOffsetNearTheTopOfTheAddressRange", DosHeader(64).replace(0x3C, 4, "\xFE\xFF\xFF\xFF"),
                  false, 0},
        ImageCase{"FileHeaderCutShort", (DosHeader(64) + NtHeaders(0x014C)).substr(0, 64 + 23), false, 0},
        ImageCase{"SignatureOnly", DosHeader(64) + std::string("PE\0\0", 4), false, 0},
        ImageCase{"WrongSignature", DosHeader(64) + NtHeaders(0x014C).replace(2, 1, "\x01"), false, 0},
        ImageCase{"NoMz", DosHeader(64).replace(0, 2, "ZM") + NtHeaders(0x014C), false, 0},
        ImageCase{"Garbage", std::string(4096, '\xA5'), false, 0}),
    [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST(ReadImageMachine, AnythingButAReadableFileIsNoImage) {
    e2e::TempFolder folder;
    EXPECT_FALSE(ReadImageMachine(folder / L"missing.dll").valid);
    EXPECT_FALSE(ReadImageMachine(folder.Path()).valid);
}

}  // namespace
