#include "launcher/pair_relaunch.h"

#include "launcher/win_handles.h"
#include "runtime/image_machine.h"

#include <vector>

namespace {
constexpr unsigned kMachineX86 = 0x014C;
// Only the x86 launcher hands a start on. Its 64-bit twin hosts the VM it
// finds, also when its settings (a copy of the launcher's) name the twin
// itself as the pair, which would otherwise start itself without end.
constexpr bool kHandsOverToPair = sizeof(void*) == 4;
}  // namespace

bool NeedsPairExecutable(const std::wstring& vmLibraryPath) {
    if (!kHandsOverToPair) return false;
    const ImageMachine image = ReadImageMachine(vmLibraryPath);
    return image.valid && image.machine != kMachineX86;
}

int RelaunchPair(const std::wstring& pairProduct, bool waitForExit) {
    const wchar_t* own = GetCommandLineW();
    std::vector<wchar_t> commandLine(own, own + wcslen(own) + 1);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(pairProduct.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return 0;
    }
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    if (!waitForExit) return 0;
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.Get(), &exitCode);
    return static_cast<int>(exitCode);
}
