// Process entry of the launcher.
#include "base/start_trace.h"
#include "launcher/launcher_app.h"
#include "text/decimal_text.h"

#include <windows.h>

namespace {
void TraceExecutable() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size())));
    Trace({"executable \"", path, sizeof(void*) == 8 ? "\", 64-bit (x86-64)" : "\", 32-bit (x86)"});
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    OpenStartTrace();
    if (Tracing()) TraceExecutable();
    LauncherApp app;
    SetThreadLocale(GetSystemDefaultLCID());
    // The first call of a window function gives this thread its message
    // queue, to which a primary instance posts its answer.
    DefWindowProcW(nullptr, 0, 0, 0);
    const int result = app.Initialize() ? app.Run() : -1;
    app.Shutdown();
    if (Tracing()) Trace({"exit code ", DecimalText(result)});
    return result;
}
