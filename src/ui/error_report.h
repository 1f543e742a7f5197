// The one way failures are shown: ReportMessage (declared with the calls the
// JNIEnv units make up, jni/seams.h, and defined here) puts the
// message in an error box without caption, owned by the launcher's splash
// window while that is up; in the console twin it writes the same text as one
// line on standard error.
#pragma once

#include "jni/seams.h"
#include "ui/string_table.h"

#include <windows.h>

#include <string>

namespace tavo::ui {

// A Windows call failed: message 202, "Windows Fehler: <what>
// (Fehlernummer = <error>).", with the error the call left, which the caller
// reads right after it, before another call can change it.
void ReportWindowsError(const std::wstring& what, DWORD error);
// The same with the text of a message as what failed.
void ReportWindowsError(resources::MessageId what, DWORD error);

// Shows a text made of several messages the way ReportMessage shows one.
void ShowMessageText(const std::wstring& text);

// The owner of error boxes: the splash window once it exists, else none.
// Called by the splash thread when its window exists, and with null before
// the window goes.
void PublishMessageOwner(HWND window);
// Whether an error box is on screen now, on any thread.
[[nodiscard]] bool MessageBoxOpen();

}  // namespace tavo::ui
