// Size numbers and the memory-fraction form of -Xms, -Xmx and -Xss.
#include "fuzz_input.h"
#include "text/jvm/memory_options.h"

#include <cstring>

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first 16 bytes, when there are that many, give the machine's figures.
    MemoryFigures figures;
    if (size >= 16) {
        std::memcpy(&figures.totalPhysical, data, 8);
        std::memcpy(&figures.availableVirtual, data + 8, 8);
        data += 16;
        size -= 16;
    }
    const std::wstring text = FuzzText(data, size);
    const NumberFields fields = ParseNumberFields(text);
    FUZZ_CHECK(fields.prefixLength <= text.size());
    if (IsMemoryFractionOption(text)) {
        const std::wstring option = ComputeMemoryOption(text, figures);
        FUZZ_CHECK(option.size() > 4 && option.compare(0, 4, text, 0, 4) == 0 && option.back() == L'K');
    }
    ParseStackSize(text);
    if (!text.empty()) {
        const std::uint32_t factor = SizeUnitFactor(text.back());
        FUZZ_CHECK(factor == 1 || factor == 1024 || factor == 1048576 || factor == 1073741824);
    }
    return 0;
}
