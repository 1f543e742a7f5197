// Operating dialogs from outside: from a second thread of the test program
// or from the test process while the launcher shows them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace e2e {

// Polls until find returns a window or the timeout passes (then null).
HWND WaitForWindow(const std::function<HWND()>& find, DWORD timeoutMs = 10000);
// Polls until the condition holds or the timeout passes; returns the condition.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A visible dialog (#32770) with that caption, of the thread or process.
HWND FindThreadDialog(DWORD threadId, const std::wstring& caption);
HWND FindProcessDialog(DWORD processId, const std::wstring& caption);

// The shell's folder browser: a dialog with a tree view of folders.
bool IsFolderBrowser(HWND window);
// The visible folder browser owned by that window, if any.
HWND FindFolderBrowser(HWND owner);
// Selects a folder in the browser's tree (BFFM_SETSELECTIONW with the path
// placed in the browser's own process, so that it works across processes).
bool SelectBrowserFolder(HWND browser, const std::wstring& path);

// Posts a click to a button of the dialog.
void ClickButton(HWND dialog, int id);
// Posts a key press (down and up) to the control that has the focus in the
// dialog's thread, or to the dialog itself.
void PressKey(HWND dialog, WORD key);
std::wstring WindowTextOf(HWND window);
// The window's class name.
std::wstring WindowClass(HWND window);
std::wstring ControlText(HWND dialog, int id);
// Every static text of the dialog, joined by line feeds.
std::wstring StaticTexts(HWND dialog);

}  // namespace e2e
