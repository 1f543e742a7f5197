#include "launcher/pair_relaunch.h"

#include "runtime/image_machine.h"
#include "base/win_handles.h"
#include "text/launcher/console_twin.h"
#include "text/runtime/pe_header.h"
#include "ui/error_report.h"

#include <string>

namespace tavo::launcher {

namespace {
HANDLE InheritableStandardHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE) SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}
}  // namespace

bool NeedsPairExecutable(const std::wstring& vmLibraryPath) {
    if (!kHandsOverToPair) return false;
    const runtime::ImageMachine image = runtime::ReadImageMachine(vmLibraryPath);
    return image.valid && image.machine != text::kMachineX86;
}

bool PairCanTakeOver(const std::wstring& pairProduct) {
    if (!kHandsOverToPair || pairProduct.empty()) return false;
    const runtime::ImageMachine image = runtime::ReadImageMachine(pairProduct);
    return !image.valid || image.machine == text::kMachineX64;
}

RuntimeHosts HostsOf(const std::wstring& vmLibraryPath, const std::wstring& pairProduct) {
    const runtime::ImageMachine image = runtime::ReadImageMachine(vmLibraryPath);
    RuntimeHosts hosts;
    hosts.pair = image.valid && image.machine == text::kMachineX64 && PairCanTakeOver(pairProduct);
    hosts.self = !image.valid || image.machine == text::kOwnMachine || hosts.pair;
    return hosts;
}

int RelaunchPair(const std::wstring& pairProduct, bool waitForExit) {
    // CreateProcessW may write into the command line: a copy of this one.
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if constexpr (text::kConsoleTwin) {
        // The console pair takes over this process's standard handles, also
        // when they are pipes or files.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = InheritableStandardHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = InheritableStandardHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = InheritableStandardHandle(STD_ERROR_HANDLE);
    }
    base::ProcessInformation started;
    if (!CreateProcessW(pairProduct.c_str(), &commandLine[0], nullptr, nullptr, text::kConsoleTwin, 0, nullptr, nullptr,
                        &startup, started.Put())) {
        ui::ReportWindowsError(pairProduct, GetLastError());
        return -1;
    }
    if (!waitForExit) return 0;
    WaitForSingleObject(started.Process(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(started.Process(), &exitCode);
    return static_cast<int>(exitCode);
}

}  // namespace tavo::launcher
