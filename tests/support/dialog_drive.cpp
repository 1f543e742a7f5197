#include "dialog_drive.h"

#include "base/win_handles.h"

#include <gtest/gtest.h>
#include <shlobj.h>

using namespace tavo::base;

namespace e2e {
namespace {

bool IsVisibleDialog(HWND window, const std::wstring& caption) {
    return IsWindowVisible(window) && WindowClass(window) == L"#32770" && WindowTextOf(window) == caption;
}

struct Search {
    std::function<bool(HWND)> matches;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM state) {
    auto* search = reinterpret_cast<Search*>(state);
    if (!search->matches(window)) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND WaitForWindow(const std::function<HWND()>& find, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = find()) != nullptr; }, timeoutMs);
    return found;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() > deadline) return false;
        Sleep(15);
    }
}

HWND FindThreadDialog(DWORD threadId, const std::wstring& caption) {
    Search search{[&](HWND window) { return IsVisibleDialog(window, caption); }};
    EnumThreadWindows(threadId, &Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindProcessDialog(DWORD processId, const std::wstring& caption) {
    Search search{[&](HWND window) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        return owner == processId && IsVisibleDialog(window, caption);
    }};
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsFolderBrowser(HWND window) {
    return WindowClass(window) == L"#32770" && FindWindowExW(window, nullptr, L"SysTreeView32", nullptr) != nullptr;
}

HWND FindFolderBrowser(HWND owner) {
    Search search{[&](HWND window) {
        return IsWindowVisible(window) && GetWindow(window, GW_OWNER) == owner && IsFolderBrowser(window);
    }};
    EnumWindows(&Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SelectBrowserFolder(HWND browser, const std::wstring& path) {
    DWORD processId = 0;
    GetWindowThreadProcessId(browser, &processId);
    const UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return false;
    const SIZE_T size = (path.size() + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(process.Get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool selected = false;
    if (remote && WriteProcessMemory(process.Get(), remote, path.c_str(), size, nullptr)) {
        // The browser may still be filling its tree and selecting its first
        // item when it shows; the later selection is the one that stays.
        for (int round = 0; round < 2; ++round) {
            if (round > 0) Sleep(400);
            DWORD_PTR result = 0;
            selected = SendMessageTimeoutW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote),
                                           SMTO_ABORTIFHUNG, 10000, &result) != 0;
        }
    }
    if (remote) VirtualFreeEx(process.Get(), remote, 0, MEM_RELEASE);
    return selected;
}

void ClickButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    PostMessageW(button, BM_CLICK, 0, 0);
}

void PressKey(HWND dialog, WORD key) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    HWND target = info.hwndFocus ? info.hwndFocus : dialog;
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, 1 | scan << 16);
    PostMessageW(target, WM_KEYUP, key, 1 | scan << 16 | 3u << 30);
}

std::wstring WindowClass(HWND window) {
    wchar_t name[256];
    return std::wstring(name, static_cast<size_t>(GetClassNameW(window, name, 256)));
}

std::wstring WindowTextOf(HWND window) {
    wchar_t text[1024];
    // WM_GETTEXT also reads windows of other processes.
    const LRESULT length = SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return std::wstring(text, static_cast<size_t>(length));
}

std::wstring ControlText(HWND dialog, int id) { return WindowTextOf(GetDlgItem(dialog, id)); }

std::wstring StaticTexts(HWND dialog) {
    std::wstring texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowClass(child) == L"Static") texts += WindowTextOf(child) + L"\n";
    }
    return texts;
}

}  // namespace e2e
