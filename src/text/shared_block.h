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
// list followed by one more NUL. The bytes after the area stay zero.
inline constexpr std::size_t kArgumentAreaOffset = 12;
inline constexpr std::size_t kArgumentAreaSize = 1040;

// Zeroes the area and writes the arguments into it; false (and nothing
// written) when they do not fit with their terminators.
bool WriteForwardedArguments(void* block, const std::vector<std::wstring>& arguments);

// The list held in the area. Reads never go past the area, whatever it holds:
// a text that runs to its end is ended there. No arguments read as one empty
// text, and an empty last argument is lost.
std::vector<std::wstring> ReadForwardedArguments(const void* block);
