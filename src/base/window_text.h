// The text of a window or control.
#pragma once

#include <windows.h>

#include <string>

namespace tavo::base {

std::wstring WindowText(HWND window);

}  // namespace tavo::base
