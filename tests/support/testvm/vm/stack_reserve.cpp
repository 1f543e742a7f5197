#include "stack_reserve.h"

#include <windows.h>

namespace testvm {

namespace {

const NT_TIB* ThreadInformationBlock() {
    // GCC 12 takes the segment-relative read in the header for an access to
    // a small absolute address and warns about its bounds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    return reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
#pragma GCC diagnostic pop
}

}  // namespace

size_t ReservedStackSize() {
    const NT_TIB* tib = ThreadInformationBlock();
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(&region, &region, sizeof region);
    return static_cast<size_t>(static_cast<const char*>(tib->StackBase) -
                               static_cast<const char*>(region.AllocationBase));
}

}  // namespace testvm
