#include "jvm/machine_memory.h"

#include <windows.h>

MemoryFigures ReadMachineMemory() {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    MemoryFigures figures;
    figures.totalPhysical = status.dwTotalPhys;
    figures.availableVirtual = status.dwAvailVirtual;
    return figures;
}

std::wstring ComputeMemoryOption(const std::wstring& token) {
    return ComputeMemoryOption(token, ReadMachineMemory());
}
