// plainpeer primary NAME CODE
//   Creates the shared block NAME as the first instance, registers the
//   message NAME, stores its process id and message id, and starts its
//   listener, whose thread id CreateThread stores at offset 0. Each request:
//   the plain list from offset 12 (a NUL ends a text, a second NUL the list)
//   is appended to <exe>.log as one line, the texts joined by '|', and the
//   answer CODE is posted to the request's thread; no receipt. Writes
//   <exe>.ready once the listener has its queue; ends when <exe>.stop exists,
//   after 60 seconds at most.
// plainpeer write NAME [ARG ...]
//   Writes the arguments into the block NAME as the plain list (the area
//   zeroed, each text with its NUL), posts the request with its own thread id
//   and exits with the answer; 0x7E57 when none comes within 20 seconds.
#include "own_program_path.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kBlockSize = 2092;
constexpr DWORD kAreaOffset = 12;
constexpr DWORD kAreaSize = 1040;
constexpr int kNoAnswer = 0x7E57;

bool FileThere(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void WriteFileText(const std::wstring& path, const std::wstring& text, bool append) {
    HANDLE file = CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              append ? OPEN_ALWAYS : CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
}

struct Primary {
    volatile std::uint32_t* words;
    unsigned char* block;
    WPARAM answer;
    std::wstring log;
};

std::wstring PlainList(const unsigned char* block) {
    std::wstring line, text;
    bool first = true;
    for (DWORD offset = kAreaOffset; offset < kBlockSize - 2; offset += 2) {
        const wchar_t unit = *reinterpret_cast<const wchar_t*>(block + offset);
        if (unit != L'\0') {
            text += unit;
            continue;
        }
        line += (first ? L"" : L"|") + text;
        first = false;
        text.clear();
        if (*reinterpret_cast<const wchar_t*>(block + offset + 2) == L'\0') break;
    }
    return line;
}

DWORD WINAPI Listen(void* parameter) {
    const Primary& primary = *static_cast<Primary*>(parameter);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    WriteFileText(OwnProgramPath() + L".ready", L"", false);
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message != primary.words[2]) continue;
        WriteFileText(primary.log, PlainList(primary.block) + L"\n", true);
        PostThreadMessageW(static_cast<DWORD>(message.wParam), primary.words[2], primary.answer, 0);
    }
    return 0;
}

int RunPrimary(const wchar_t* name, const wchar_t* code) {
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockSize, name);
    if (!mapping || GetLastError() != 0) return 2;
    auto* block = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (!block) return 3;
    Primary primary{reinterpret_cast<volatile std::uint32_t*>(block), block,
                    static_cast<WPARAM>(std::wcstol(code, nullptr, 10)), OwnProgramPath() + L".log"};
    primary.words[2] = RegisterWindowMessageW(name);
    primary.words[1] = GetCurrentProcessId();
    HANDLE listener = CreateThread(nullptr, 0, Listen, &primary, 0, const_cast<DWORD*>(
                                                                        reinterpret_cast<volatile DWORD*>(block)));
    if (!listener) return 4;
    const std::wstring stop = OwnProgramPath() + L".stop";
    for (int i = 0; i < 3000 && !FileThere(stop); ++i) Sleep(20);
    PostThreadMessageW(primary.words[0], WM_QUIT, 0, 0);
    WaitForSingleObject(listener, 5000);
    return 0;
}

int RunWriter(const wchar_t* name, wchar_t** arguments, int count) {
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlockSize, name);
    if (!mapping || GetLastError() != ERROR_ALREADY_EXISTS) return 2;
    auto* block = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (!block) return 3;
    auto* words = reinterpret_cast<volatile std::uint32_t*>(block);
    ZeroMemory(block + kAreaOffset, kAreaSize);
    auto* area = reinterpret_cast<wchar_t*>(block + kAreaOffset);
    for (int i = 0; i < count; ++i) {
        for (const wchar_t* c = arguments[i]; *c; ++c) *area++ = *c;
        ++area;
    }
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    const UINT request = words[2];
    if (!PostThreadMessageW(words[0], request, GetCurrentThreadId(), 0)) return 4;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 20000) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == request) return static_cast<int>(message.wParam);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
    }
    return kNoAnswer;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 3) return 1;
    const std::wstring role = arguments[1];
    if (role == L"primary" && count == 4) return RunPrimary(arguments[2], arguments[3]);
    if (role == L"write") return RunWriter(arguments[2], arguments + 3, count - 3);
    return 1;
}
