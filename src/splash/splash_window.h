// The launcher's own splash window: a borderless tool window of class
// "SplashScreenWindow" that shows the rendered picture. Made, painted and
// destroyed on the splash thread only.
#pragma once

#include "base/win_handles.h"

#include <string>

namespace tavo::splash {

class SplashWindow {
public:
    SplashWindow() = default;
    SplashWindow(const SplashWindow&) = delete;
    SplashWindow& operator=(const SplashWindow&) = delete;

    // On the splash thread: renders the picture (nothing is seen when it
    // cannot be read) and creates the window, centred on the primary screen
    // and not yet shown. No window when the class or the window cannot be
    // made.
    base::UniqueWindow Create(const std::wstring& picturePath, bool shadow);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HWND window) const;

    base::UniqueGdiObject picture_;
};

}  // namespace tavo::splash
