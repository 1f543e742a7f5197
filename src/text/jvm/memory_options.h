// The size options "-Xms", "-Xmx" and "-Xss": the fraction-of-memory form
// and the stack size of an "-Xss" value.
//
// Numbers in size texts are unsigned 32-bit and saturate: a number or a
// product beyond 4294967295 stays at 4294967295 instead of wrapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavo::text {

// The machine's memory figures in bytes, as the memory status reports them.
struct MemoryFigures {
    std::uint64_t totalPhysical = 0;
    std::uint64_t availableVirtual = 0;
};

// The number fields of a size text: the length of the text before the first
// digit or ":", and the ":"-separated numbers after it. The last character
// (the unit letter) is never read as part of a number.
struct NumberFields {
    std::size_t prefixLength = 0;
    std::vector<std::uint32_t> numbers;
};

NumberFields ParseNumberFields(const std::wstring& text);

// "-Xms", "-Xmx" or "-Xss" ending in one of the unit letters P, p, T, t.
[[nodiscard]] bool IsMemoryFractionOption(const std::wstring& token);

// Rewrites a fraction-form option into its size in kilobytes, for example
// -Xmx50:128:1024P into -Xmx<size>K: percent of the physical memory (P) or of
// the free virtual address space (T), then at most the maximum and at least
// the minimum megabytes. The token is one for which IsMemoryFractionOption holds.
std::wstring ComputeMemoryOption(const std::wstring& token, const MemoryFigures& figures);

// Bytes of stack for the text after "-Xss": a plain number with an optional
// unit letter k, m or g; 0 for any other text.
std::uint32_t ParseStackSize(const std::wstring& text);

// 1024 for k/K, 1048576 for m/M, 1073741824 for g/G, 1 for any other letter.
std::uint32_t SizeUnitFactor(wchar_t letter);

}  // namespace tavo::text
