#include "text/shared_block.h"

#include <cstring>

namespace {

constexpr std::size_t kAreaUnits = kArgumentAreaSize / sizeof(char16_t);
constexpr std::uint32_t kCheckMarker = 0x41564154u;

// FNV-1a over the area's bytes and the number, mixed with the marker: a
// number left by an earlier writer does not fit an area written since.
std::uint32_t ArgumentCheck(const unsigned char* area, std::uint32_t count) {
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
    for (std::size_t i = 0; i < kArgumentAreaSize; ++i) mix(area[i]);
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(count >> shift));
    return hash ^ kCheckMarker;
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

bool WriteForwardedArguments(void* block, const std::vector<std::wstring>& arguments) {
    std::size_t needed = sizeof(char16_t);  // the NUL after the list
    for (const std::wstring& argument : arguments) needed += (argument.size() + 1) * sizeof(char16_t);
    if (needed > kArgumentAreaSize) return false;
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
    const auto count = static_cast<std::uint32_t>(arguments.size());
    const std::uint32_t check = ArgumentCheck(bytes + kArgumentAreaOffset, count);
    std::memcpy(bytes + kArgumentCountOffset, &count, sizeof count);
    std::memcpy(bytes + kArgumentCheckOffset, &check, sizeof check);
    return true;
}

std::vector<std::wstring> ReadForwardedArguments(const void* block) {
    // One copy of the area and the words after it, so that a writer in
    // another process cannot change them under the walk; the two units
    // after the area stand for the zero bytes that follow it in the block.
    const auto* const bytes = static_cast<const unsigned char*>(block);
    unsigned char area[kArgumentAreaSize];
    unsigned char words[8];
    std::memcpy(area, bytes + kArgumentAreaOffset, kArgumentAreaSize);
    std::memcpy(words, bytes + kArgumentCountOffset, sizeof words);
    char16_t units[kAreaUnits + 2] = {};
    std::memcpy(units, area, kArgumentAreaSize);
    const std::uint32_t count = WordAt(words);
    std::vector<std::wstring> list;
    if (WordAt(words + 4) == ArgumentCheck(area, count) && WalkCounted(units, count, list)) return list;
    return WalkList(units);
}
