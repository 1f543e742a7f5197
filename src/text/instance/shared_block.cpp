#include "text/instance/shared_block.h"

#include <cstring>

namespace tavo::text {

namespace {

constexpr std::size_t kAreaUnits = kArgumentAreaSize / sizeof(char16_t);
constexpr std::uint32_t kCheckMarker = 0x41564154u;

// FNV-1a over the area's bytes, the number and the writer, mixed with the
// marker: words left by an earlier writer do not fit an area written since.
std::uint32_t ArgumentCheck(const unsigned char* area, std::uint32_t count, std::uint32_t writer) {
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
    for (std::size_t i = 0; i < kArgumentAreaSize; ++i) mix(area[i]);
    for (const std::uint32_t word : {count, writer})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(word >> shift));
    return hash ^ kCheckMarker;
}

// The words after the area, written together.
void SetWords(unsigned char* bytes, std::uint32_t count, std::uint32_t writer) {
    const std::uint32_t check = ArgumentCheck(bytes + kArgumentAreaOffset, count, writer);
    std::memcpy(bytes + kArgumentCountOffset, &count, sizeof count);
    std::memcpy(bytes + kArgumentCheckOffset, &check, sizeof check);
    std::memcpy(bytes + kArgumentWriterOffset, &writer, sizeof writer);
}

std::uint32_t WordAt(const unsigned char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The plain walk: a NUL ends a text, and a second NUL the list.
std::vector<std::wstring> WalkList(const char16_t* units) {
    std::vector<std::wstring> list;
    std::wstring text;
    for (std::size_t i = 0; i <= kAreaUnits; ++i) {
        if (units[i] != u'\0') {
            text.push_back(static_cast<wchar_t>(units[i]));
            continue;
        }
        list.push_back(std::move(text));
        text.clear();
        if (units[i + 1] == u'\0') break;
    }
    return list;
}

// Exactly count texts, each ended by its NUL, then the list's NUL, all
// inside the area; false when the area holds no such list.
bool WalkCounted(const char16_t* units, std::uint32_t count, std::vector<std::wstring>& list) {
    std::size_t i = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        std::wstring text;
        while (i < kAreaUnits && units[i] != u'\0') text.push_back(static_cast<wchar_t>(units[i++]));
        if (i++ >= kAreaUnits) return false;
        list.push_back(std::move(text));
    }
    if (i >= kAreaUnits || units[i] != u'\0') return false;
    if (list.empty()) list.emplace_back();
    return true;
}

}  // namespace

std::size_t ForwardedArgumentsSize(const std::vector<std::wstring>& arguments) {
    std::size_t needed = sizeof(char16_t);  // the NUL after the list
    for (const std::wstring& argument : arguments) needed += (argument.size() + 1) * sizeof(char16_t);
    return needed;
}

bool WriteForwardedArguments(void* block, const std::vector<std::wstring>& arguments, std::uint32_t writer) {
    if (ForwardedArgumentsSize(arguments) > kArgumentAreaSize) return false;
    auto* const bytes = static_cast<unsigned char*>(block);
    unsigned char* area = bytes + kArgumentAreaOffset;
    std::memset(area, 0, kArgumentAreaSize);
    for (const std::wstring& argument : arguments) {
        for (const wchar_t character : argument) {
            const auto unit = static_cast<char16_t>(character);
            std::memcpy(area, &unit, sizeof unit);
            area += sizeof unit;
        }
        area += sizeof(char16_t);
    }
    SetWords(bytes, static_cast<std::uint32_t>(arguments.size()), writer);
    return true;
}

void WithdrawForwardedArguments(void* block) {
    auto* const bytes = static_cast<unsigned char*>(block);
    std::memset(bytes + kArgumentAreaOffset, 0, kArgumentAreaSize);
    const char16_t noWriterLeavesThis = 0xFFFF;
    std::memcpy(bytes + kArgumentAreaOffset + kArgumentAreaSize - sizeof noWriterLeavesThis, &noWriterLeavesThis,
                sizeof noWriterLeavesThis);
    SetWords(bytes, 0, 0);
}

namespace {

struct AreaRead {
    std::vector<std::wstring> list;
    bool wordsFit = false;    // the words are a writer's of this area
    std::uint32_t writer = 0;  // the writer they name, when they fit
};

AreaRead ReadArea(const void* block) {
    // One copy of the area and the words after it, so that a writer in
    // another process cannot change them under the walk; the two units
    // after the area stand for the zero bytes that follow it in the block.
    const auto* const bytes = static_cast<const unsigned char*>(block);
    unsigned char area[kArgumentAreaSize];
    unsigned char words[kArgumentWordsEnd - kArgumentCountOffset];
    std::memcpy(area, bytes + kArgumentAreaOffset, kArgumentAreaSize);
    std::memcpy(words, bytes + kArgumentCountOffset, sizeof words);
    char16_t units[kAreaUnits + 2] = {};
    std::memcpy(units, area, kArgumentAreaSize);
    const std::uint32_t count = WordAt(words);
    AreaRead read;
    read.writer = WordAt(words + 8);
    read.wordsFit = WordAt(words + 4) == ArgumentCheck(area, count, read.writer);
    if (read.wordsFit && WalkCounted(units, count, read.list)) return read;
    read.list = WalkList(units);
    return read;
}

}  // namespace

std::vector<std::wstring> ReadForwardedArguments(const void* block) { return ReadArea(block).list; }

bool TakeForwardedArguments(void* block, std::uint32_t sender, std::vector<std::wstring>& arguments) {
    AreaRead read = ReadArea(block);
    // Words that fit are the writer's own; without them the area holds the
    // plain list of a writer who knows nothing of them, taken as the request
    // of whoever sent it.
    const bool forSender = !read.wordsFit || read.writer == sender;
    std::memset(static_cast<unsigned char*>(block) + kArgumentCountOffset, 0, kArgumentWordsEnd - kArgumentCountOffset);
    if (forSender) arguments = std::move(read.list);
    return forSender;
}

}  // namespace tavo::text
