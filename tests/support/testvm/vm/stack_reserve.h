// How much stack the calling thread has reserved.
#pragma once

#include <cstddef>

namespace testvm {

// From the base of the stack (thread information block) down to the start of
// its reservation, in bytes.
size_t ReservedStackSize();

}  // namespace testvm
