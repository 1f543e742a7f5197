// The machine type recorded in the headers of a Windows image in memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavo::text {

// The file header's Machine values of the two processors the launcher is
// built for, and the one of this executable.
inline constexpr std::uint16_t kMachineX86 = 0x014C;
inline constexpr std::uint16_t kMachineX64 = 0x8664;
inline constexpr std::uint16_t kOwnMachine = sizeof(void*) == 8 ? kMachineX64 : kMachineX86;

// True when the bytes hold a DOS header ("MZ") whose NT header offset leads,
// within the bytes, to the signature "PE\0\0" and a complete file header;
// machine then receives the file header's Machine field. Reads nothing
// outside [data, data + size).
[[nodiscard]] bool ReadPeMachine(const unsigned char* data, std::size_t size, std::uint16_t& machine);

}  // namespace tavo::text
