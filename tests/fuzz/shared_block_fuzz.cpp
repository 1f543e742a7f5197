// The argument list a later start writes into the shared block and the
// primary reads back, checked against a reader and a writer of the plain
// list (texts with their NULs, one more NUL) written here from its layout.
#include "fuzz_input.h"
#include "text/instance/shared_block.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace tavo::text;

namespace {

using List = std::vector<std::wstring>;

constexpr std::uint32_t kWriter = 0x0BADF00Du;

struct Block {
    unsigned char bytes[kSharedBlockSize];
};

char16_t UnitAt(const Block& block, std::size_t offset) {
    char16_t unit;
    std::memcpy(&unit, block.bytes + offset, sizeof unit);
    return unit;
}

// The plain reader: from offset 12 while the offset is below 2090; a NUL
// ends a text, which is kept even when empty, and a NUL right after it ends
// the list.
List PlainRead(const Block& block) {
    List list;
    std::wstring text;
    for (std::size_t offset = kArgumentAreaOffset; offset < kSharedBlockSize - 2; offset += 2) {
        const char16_t unit = UnitAt(block, offset);
        if (unit != u'\0') {
            text.push_back(static_cast<wchar_t>(unit));
            continue;
        }
        list.push_back(text);
        text.clear();
        if (UnitAt(block, offset + 2) == u'\0') break;
    }
    return list;
}

// The plain writer, which knows nothing of the words after the area.
void PlainWrite(Block& block, const List& list) {
    std::memset(block.bytes + kArgumentAreaOffset, 0, kArgumentAreaSize);
    std::size_t offset = kArgumentAreaOffset;
    for (const std::wstring& text : list) {
        for (const wchar_t character : text) {
            const auto unit = static_cast<char16_t>(character);
            std::memcpy(block.bytes + offset, &unit, sizeof unit);
            offset += 2;
        }
        offset += 2;
    }
}

std::size_t PlainSize(const List& list) {
    std::size_t size = 2;
    for (const std::wstring& text : list) size += 2 * text.size() + 2;
    return size;
}

// Texts split at U+0001, so that empty ones come in every position.
List SplitList(const std::wstring& text) {
    List list;
    if (text.empty()) return list;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(L'\x01', start);
        list.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) return list;
        start = end + 1;
    }
}

bool SameArea(const Block& one, const Block& other) {
    return std::memcmp(one.bytes + kArgumentAreaOffset, other.bytes + kArgumentAreaOffset, kArgumentAreaSize) == 0;
}

void RoundTrip(std::wstring text) {
    // Arguments come from the command line, a NUL-ended text: none holds a NUL.
    text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    // Two lists: the second comes from a writer of the plain list alone.
    const std::size_t split = text.find(L'\x02');
    const List list = SplitList(text.substr(0, split));
    const List later = split == std::wstring::npos ? List{} : SplitList(text.substr(split + 1));

    Block block, before, plain;
    std::memset(block.bytes, 0xA5, sizeof block.bytes);
    std::memcpy(&before, &block, sizeof block);
    if (!WriteForwardedArguments(block.bytes, list, kWriter)) {
        FUZZ_CHECK(PlainSize(list) > kArgumentAreaSize);
        FUZZ_CHECK(std::memcmp(block.bytes, before.bytes, sizeof block.bytes) == 0);
        return;
    }
    FUZZ_CHECK(PlainSize(list) <= kArgumentAreaSize);
    // Every argument as written; none at all reads as one empty text.
    FUZZ_CHECK(ReadForwardedArguments(block.bytes) == (list.empty() ? List{L""} : list));

    // The area is the plain list byte for byte, and the plain reader reads
    // what it read before; of the rest only the words after the area have
    // changed.
    std::memcpy(&plain, &before, sizeof plain);
    PlainWrite(plain, list);
    std::memset(plain.bytes + kArgumentAreaOffset + kArgumentAreaSize, 0, kSharedBlockSize - kArgumentCountOffset);
    FUZZ_CHECK(SameArea(block, plain));
    FUZZ_CHECK(PlainRead(block) == PlainRead(plain));
    for (std::size_t i = 0; i < kSharedBlockSize; ++i) {
        if (i < kArgumentAreaOffset || i >= kArgumentWordsEnd) FUZZ_CHECK(block.bytes[i] == before.bytes[i]);
    }

    // The request of another sender does not take them; the writer's own
    // does, and the words are cleared either way.
    std::memcpy(&before, &block, sizeof block);
    List taken;
    FUZZ_CHECK(!TakeForwardedArguments(before.bytes, kWriter + 1, taken) && taken.empty());
    FUZZ_CHECK(TakeForwardedArguments(block.bytes, kWriter, taken) && taken == (list.empty() ? List{L""} : list));

    // A plain writer after this one: its list reads as the plain reader reads
    // it, also when it leaves the same bytes in the area.
    if (PlainSize(later) > kArgumentAreaSize) return;
    PlainWrite(block, later);
    FUZZ_CHECK(ReadForwardedArguments(block.bytes) == PlainRead(block));
    FUZZ_CHECK(TakeForwardedArguments(block.bytes, kWriter + 2, taken) && taken == PlainRead(block));

    // A withdrawn area: no sender takes anything from it, and a plain writer
    // after it reads its own list.
    FUZZ_CHECK(WriteForwardedArguments(block.bytes, list, kWriter));
    WithdrawForwardedArguments(block.bytes);
    std::memcpy(&before, &block, sizeof block);
    FUZZ_CHECK(!TakeForwardedArguments(before.bytes, kWriter, taken));
    PlainWrite(block, later);
    FUZZ_CHECK(TakeForwardedArguments(block.bytes, kWriter, taken) && taken == PlainRead(block));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        RoundTrip(FuzzText(data + 1, size - 1));
        return 0;
    }
    // Any block another process may have left: the reader stays inside the
    // area and takes no more texts than it can hold.
    Block block = {};
    std::memcpy(block.bytes, data + 1, std::min(size - 1, sizeof block.bytes));
    const List read = ReadForwardedArguments(block.bytes);
    std::size_t units = 0;
    for (const std::wstring& text : read) units += text.size() + 1;
    FUZZ_CHECK(!read.empty() && units <= kArgumentAreaSize / 2 + 1);
    return 0;
}
