#include "own_program_path.h"

#include <windows.h>

#include <cwchar>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring own = OwnProgramPath();
    // The command line as UTF-16, exactly as received.
    const wchar_t* line = GetCommandLineW();
    HANDLE log = CreateFileW((own + L".log").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(log, line, static_cast<DWORD>(wcslen(line) * sizeof(wchar_t)), &written, nullptr);
        CloseHandle(log);
    }
    char code[32] = {};
    HANDLE codeFile = CreateFileW((own + L".code").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (codeFile == INVALID_HANDLE_VALUE) return 0;
    DWORD read = 0;
    ReadFile(codeFile, code, sizeof code - 1, &read, nullptr);
    CloseHandle(codeFile);
    return static_cast<int>(strtol(code, nullptr, 10));
}
