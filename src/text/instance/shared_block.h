// The block that the instances of one executable share: its layout and the
// argument list a later start leaves in it for the primary instance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavo::text {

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
// number of arguments, a check word over it, the area and the writer, and
// the writer: the thread that sends the request for them. Without the number
// the list cannot tell an empty argument from its end; without the writer a
// request could take the arguments of another start. The rest of the block
// stays zero.
inline constexpr std::size_t kArgumentCountOffset = kArgumentAreaOffset + kArgumentAreaSize;
inline constexpr std::size_t kArgumentCheckOffset = kArgumentCountOffset + 4;
inline constexpr std::size_t kArgumentWriterOffset = kArgumentCheckOffset + 4;
inline constexpr std::size_t kArgumentWordsEnd = kArgumentWriterOffset + 4;

// The bytes the arguments take in the area: each text with its NUL, and the
// list's NUL.
std::size_t ForwardedArgumentsSize(const std::vector<std::wstring>& arguments);

// Zeroes the area and writes the arguments into it, then their number, the
// check word and the writer's thread id; false (and nothing written) when
// they take more than the area.
[[nodiscard]] bool WriteForwardedArguments(void* block, const std::vector<std::wstring>& arguments, std::uint32_t writer);

// A writer that gave up on its request, while it still holds the lock:
// from now on the area holds no start's arguments, also for that request
// when the primary gets to it late. The area then holds what no writer
// leaves (its last unit is not NUL), so a writer of the plain list after
// it never meets these words again.
void WithdrawForwardedArguments(void* block);

// The list held in the area. With a number whose check word fits the area,
// every argument as it was written, empty ones too; no arguments read as one
// empty text. Otherwise (a writer that left only the plain list) the plain
// walk: a NUL right after a text's NUL ends the list, so an empty argument
// ends it and an empty last argument is lost. Reads never go past the area,
// whatever it holds: a text that runs to its end is ended there.
std::vector<std::wstring> ReadForwardedArguments(const void* block);

// The primary, for a request from the thread sender: false when the words
// fit the area and name another writer (a withdrawn request, or one whose
// sender gave up before another start wrote its own); else true with the
// list as ReadForwardedArguments reads it. Either way the words are cleared
// afterwards, so that a writer of the plain list who leaves the same bytes
// in the area later is not read by them.
bool TakeForwardedArguments(void* block, std::uint32_t sender, std::vector<std::wstring>& arguments);

}  // namespace tavo::text
