#include "text/runtime/pe_header.h"

namespace tavo::text {

namespace {

constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kNtHeaderOffsetField = 0x3C;
constexpr std::size_t kSignatureSize = 4;
constexpr std::size_t kFileHeaderSize = 20;

std::uint32_t ReadLittleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

bool ReadPeMachine(const unsigned char* data, std::size_t size, std::uint16_t& machine) {
    if (size < kDosHeaderSize || data[0] != 'M' || data[1] != 'Z') return false;
    const std::uint32_t ntOffset = ReadLittleEndian(data + kNtHeaderOffsetField, 4);
    if (ntOffset > size || size - ntOffset < kSignatureSize + kFileHeaderSize) return false;
    const unsigned char* nt = data + ntOffset;
    if (nt[0] != 'P' || nt[1] != 'E' || nt[2] != 0 || nt[3] != 0) return false;
    machine = static_cast<std::uint16_t>(ReadLittleEndian(nt + kSignatureSize, 2));
    return true;
}

}  // namespace tavo::text
