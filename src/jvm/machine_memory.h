// The fraction-form size options against this machine's memory.
#pragma once

#include "text/jvm/memory_options.h"

#include <string>

// Total physical memory and free virtual address space of this process, from
// GlobalMemoryStatus.
MemoryFigures ReadMachineMemory();

// ComputeMemoryOption with the figures of this machine.
std::wstring ComputeMemoryOption(const std::wstring& token);
