#include "ui/shell_calls.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace tavo::ui {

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

bool ShellCalls::Open(const std::wstring& target) const {
    const auto execute = shell32_.Find<decltype(&::ShellExecuteExW)>("ShellExecuteExW");
    if (!execute) return false;
    // The shell may hand the open to a thread of its own; SEE_MASK_NOASYNC
    // makes it finish before the call returns, since the libraries and the
    // apartment go away right after. Failures show nothing.
    SHELLEXECUTEINFOW open = {};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    open.lpVerb = L"open";
    open.lpFile = target.c_str();
    open.nShow = SW_SHOWNORMAL;
    return execute(&open) && reinterpret_cast<INT_PTR>(open.hInstApp) > 32;
}

}  // namespace tavo::ui
