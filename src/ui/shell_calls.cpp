#include "ui/shell_calls.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

ShellCalls::ShellCalls() {
    const auto initialize = ole32_.Find<decltype(&::CoInitializeEx)>("CoInitializeEx");
    // A thread already in another apartment keeps it; the shell then works
    // as well as it can there.
    leaveApartment_ = initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

ShellCalls::~ShellCalls() {
    if (!leaveApartment_) return;
    if (const auto uninitialize = ole32_.Find<decltype(&::CoUninitialize)>("CoUninitialize")) uninitialize();
}

bool ShellCalls::BrowseForFolder(HWND owner, const std::wstring& title, unsigned flags, std::wstring& path) const {
    const auto browse = shell32_.Find<decltype(&::SHBrowseForFolderW)>("SHBrowseForFolderW");
    const auto pathOf = shell32_.Find<decltype(&::SHGetPathFromIDListW)>("SHGetPathFromIDListW");
    const auto freeMemory = ole32_.Find<decltype(&::CoTaskMemFree)>("CoTaskMemFree");
    if (!browse || !pathOf || !freeMemory) return false;

    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.empty() ? nullptr : title.c_str();
    info.ulFlags = flags;
    PIDLIST_ABSOLUTE picked = browse(&info);
    if (!picked) return false;
    wchar_t buffer[MAX_PATH] = {};
    path = pathOf(picked, buffer) ? buffer : L"";
    freeMemory(picked);
    return true;
}

INT_PTR ShellCalls::Open(const std::wstring& target) const {
    const auto execute = shell32_.Find<decltype(&::ShellExecuteW)>("ShellExecuteW");
    if (!execute) return 0;
    return reinterpret_cast<INT_PTR>(execute(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}
