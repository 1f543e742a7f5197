// Process entry of the launcher.
#include "launcher/launcher_app.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    LauncherApp app;
    SetThreadLocale(GetSystemDefaultLCID());
    // The first call of a window function gives this thread its message
    // queue, to which a primary instance posts its answer.
    DefWindowProcW(nullptr, 0, 0, 0);
    const int result = app.Initialize() ? app.Run() : -1;
    app.Shutdown();
    return result;
}
