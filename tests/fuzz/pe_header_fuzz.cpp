// The image header reader on raw file bytes.
#include "fuzz_input.h"
#include "text/runtime/pe_header.h"

#include <vector>

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that the address sanitizer sees any read past it.
    const std::vector<unsigned char> bytes(data, data + size);
    std::uint16_t machine = 0;
    if (ReadPeMachine(bytes.data(), bytes.size(), machine)) {
        FUZZ_CHECK(size >= 64 && bytes[0] == 'M' && bytes[1] == 'Z');
    }
    return 0;
}
