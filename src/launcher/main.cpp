// Process entry of the launcher: wWinMain for the GUI launcher, wmain for its
// console twin, one start for both.
#include "base/start_trace.h"
#include "launcher/launcher_app.h"
#include "text/decimal_text.h"

#include <windows.h>

namespace {
// Inlined, so that each entry is the start itself.
[[gnu::always_inline]] inline int Start() {
    tavo::base::OpenStartTrace();
    // Value-initialised: the object is cleared as one block before its
    // members are made, in place of a store for every empty member.
    tavo::launcher::LauncherApp app{};
    SetThreadLocale(GetSystemDefaultLCID());
    // The first call of a window function gives this thread its message
    // queue, to which a primary instance posts its answer.
    DefWindowProcW(nullptr, 0, 0, 0);
    const int result = app.Initialize() ? app.Run() : tavo::launcher::kExitStartFailed;
    app.Shutdown();
    if (tavo::jni::Tracing()) tavo::jni::Trace({"exit code ", tavo::text::DecimalText(result)});
    return result;
}
}  // namespace

#ifdef TAVO_CONSOLE_TWIN
int wmain() { return Start(); }
#else
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return Start(); }
#endif
