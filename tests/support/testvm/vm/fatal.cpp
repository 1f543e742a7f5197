#include "fatal.h"

#include <windows.h>

#include "log.h"

namespace testvm {

void Fatal(const std::string& utf8Message) {
    Record("FATAL").Str("message", utf8Message).Write();
    const std::string line = "testvm: " + utf8Message + "\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ExitProcess(kFatalExitCode);
}

}  // namespace testvm
