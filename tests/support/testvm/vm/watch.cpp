#include "watch.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "base/system_library.h"
#include "log.h"
#include "script.h"

using namespace tavo::base;

namespace testvm {
namespace {

BOOL CALLBACK CollectOwnWindow(HWND window, LPARAM list) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The colour at the centre of the window as RRGGBB, read from its own
// device context; empty for a window without area.
std::string CentrePixel(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    if (client.right <= 0 || client.bottom <= 0) return {};
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, client.right / 2, client.bottom / 2);
    ReleaseDC(window, dc);
    if (colour == CLR_INVALID) return {};
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// The DPI awareness the process runs with, as the application's toolkit
// finds it: a DPI record with the awareness of the calling thread's context
// (0 unaware, 1 system, 2 per monitor), whether that context is the second
// per-monitor form and whether the system knows that form. The functions exist from Windows 10 (1607) on,
// so they are looked up; without them the record says so.
void RecordDpiAwareness(const std::wstring& point) {
    using GetContext = HANDLE(WINAPI*)();
    using GetAwareness = int(WINAPI*)(HANDLE);
    using ContextsEqual = BOOL(WINAPI*)(HANDLE, HANDLE);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto getContext = EntryPoint<GetContext>(user32, "GetThreadDpiAwarenessContext");
    const auto getAwareness = EntryPoint<GetAwareness>(user32, "GetAwarenessFromDpiAwarenessContext");
    const auto equal = EntryPoint<ContextsEqual>(user32, "AreDpiAwarenessContextsEqual");
    Record record("DPI");
    record.Wide("point", point);
    if (getContext == nullptr || getAwareness == nullptr || equal == nullptr) {
        record.Str("awareness", "unknown").Write();
        return;
    }
    const HANDLE context = getContext();
    const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    record.Num("awareness", getAwareness(context))
        .Bool("v2", equal(context, perMonitorV2) != FALSE)
        .Bool("v2Known", getAwareness(perMonitorV2) != -1)
        .Write();
}

}  // namespace

void Watch(const std::wstring& point) {
    RecordDpiAwareness(point);
    for (const std::wstring& module : TheScript().watchedModules) {
        const HMODULE loaded = GetModuleHandleW(module.c_str());
        Record record("MODULE");
        record.Wide("point", point).Wide("name", module).Bool("loaded", loaded != nullptr);
        wchar_t path[MAX_PATH];
        const DWORD length = loaded ? GetModuleFileNameW(loaded, path, MAX_PATH) : 0;
        if (length > 0 && length < MAX_PATH) record.Wide("path", std::wstring(path, length));
        record.Write();
    }
    std::vector<HWND> windows;
    EnumWindows(CollectOwnWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        wchar_t name[256];
        const int length = GetClassNameW(window, name, 256);
        Record record("WINDOW");
        record.Wide("point", point).Wide("class", std::wstring(name, length > 0 ? length : 0)).Bool("visible", IsWindowVisible(window) != FALSE);
        const std::string pixel = CentrePixel(window);
        if (!pixel.empty()) record.Str("pixel", pixel);
        record.Write();
    }
}

}  // namespace testvm
