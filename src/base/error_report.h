// The one way failures are shown: an error message box without caption,
// owned by the launcher's splash window while that is up; in the console
// twin one line of the same text on standard error.
#pragma once

#include "base/message_text.h"

#include <windows.h>

#include <string>
#include <vector>

void ReportError(HWND owner, const std::wstring& text);
void ReportFormattedError(HWND owner, const std::wstring& format,
                          const std::vector<MessageArgument>& arguments);

// The owner of error boxes: the splash window once it exists, else none.
HWND MessageOwner();
// Called once by the splash thread when its window exists.
void PublishMessageOwner(HWND window);
// Whether an error box is on screen now, on any thread.
bool MessageBoxOpen();
