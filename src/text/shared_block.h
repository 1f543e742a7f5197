// The block that the instances of one executable share: its layout and the
// argument list a later start leaves in it for the primary instance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t kSharedBlockSize = 2092;

// The first three 32-bit words of the block, written by the primary.
enum SharedBlockWord : int {
    kListenerThreadWord = 0,
    kPrimaryProcessWord = 1,
    kHandoverMessageWord = 2,
};

// The words of a mapped block. The block is shared with other processes.
inline volatile std::uint32_t* SharedBlockWords(const void* block) {
    return static_cast<volatile std::uint32_t*>(const_cast<void*>(block));
}

// The registered message of the block: a later start's request to the
// primary's listener, and the primary's answer to that start.
inline std::uint32_t HandoverMessage(const void* block) { return SharedBlockWords(block)[kHandoverMessageWord]; }

// The arguments of a later start: UTF-16 texts, each followed by a NUL, the
// list followed by one more NUL. The bytes after the list stay zero.
inline constexpr std::size_t kArgumentAreaOffset = 12;
inline constexpr std::size_t kArgumentAreaSize = 1040;

// Right after the area, where a reader of the plain list never looks: the
// number of arguments and a check word over it and the area. Without them
// the list cannot tell an empty argument from its end; the rest of the
// block stays zero.
inline constexpr std::size_t kArgumentCountOffset = kArgumentAreaOffset + kArgumentAreaSize;
inline constexpr std::size_t kArgumentCheckOffset = kArgumentCountOffset + 4;

// Zeroes the area and writes the arguments into it, then their number and
// its check word; false (and nothing written) when they do not fit with
// their terminators.
[[nodiscard]] bool WriteForwardedArguments(void* block, const std::vector<std::wstring>& arguments);

// The list held in the area. With a number whose check word fits the area,
// every argument as it was written, empty ones too; no arguments read as one
// empty text. Otherwise (a writer that left only the plain list) the plain
// walk: a NUL right after a text's NUL ends the list, so an empty argument
// ends it and an empty last argument is lost. Reads never go past the area,
// whatever it holds: a text that runs to its end is ended there.
std::vector<std::wstring> ReadForwardedArguments(const void* block);
