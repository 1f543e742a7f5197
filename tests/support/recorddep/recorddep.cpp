#include <windows.h>

namespace {

// Appends this copy's own path and a line feed to recorddep.log beside it.
void RecordLoad(HMODULE self) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    wchar_t log[MAX_PATH + 16];
    lstrcpyW(log, path);
    wchar_t* slash = log;
    for (wchar_t* p = log; *p; ++p)
        if (*p == L'\\') slash = p + 1;
    lstrcpyW(slash, L"recorddep.log");
    HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    char text[MAX_PATH * 3 + 1];
    const int size = WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), text, MAX_PATH * 3, nullptr, nullptr);
    text[size] = '\n';
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(size + 1), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" __declspec(dllexport) int RecordDependencyMark() { return 1; }

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) RecordLoad(instance);
    return TRUE;
}
