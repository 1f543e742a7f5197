// The fraction-form size options against this machine's memory.
#pragma once

#include "text/jvm/memory_options.h"

#include <string>

namespace tavo::jvm {

// Total physical memory and free virtual address space of this process, from
// GlobalMemoryStatus.
text::MemoryFigures ReadMachineMemory();

// ComputeMemoryOption with the figures of this machine.
std::wstring ComputeMemoryOption(const std::wstring& token);

}  // namespace tavo::jvm
