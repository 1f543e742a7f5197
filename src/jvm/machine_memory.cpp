#include "jvm/machine_memory.h"

#include <windows.h>

namespace tavo::jvm {

text::MemoryFigures ReadMachineMemory() {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    text::MemoryFigures figures;
    figures.totalPhysical = status.dwTotalPhys;
    figures.availableVirtual = status.dwAvailVirtual;
    return figures;
}

std::wstring ComputeMemoryOption(const std::wstring& token) {
    return text::ComputeMemoryOption(token, ReadMachineMemory());
}

}  // namespace tavo::jvm
