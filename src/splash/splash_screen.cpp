#include "splash/splash_screen.h"

#include "base/error_report.h"
#include "base/file_search.h"
#include "base/start_trace.h"
#include "config/launcher_settings.h"
#include "config/setting_values.h"
#include "jvm/runtime_paths.h"
#include "launcher/launcher_app.h"
#include "splash/runtime_splash.h"
#include "splash/splash_window.h"

#include <windows.h>

namespace {

// The pause between two requests to end the splash thread.
constexpr DWORD kQuitRetry = 10;

// Reads only the splash settings, fixed before it starts, and its window
// object, which no other thread touches until this one has ended. The VM
// starts beside it: the picture decodes and shows while the VM loads.
DWORD WINAPI SplashThreadMain(void* parameter) {
    const LauncherApp& app = *static_cast<const LauncherApp*>(parameter);
    SplashWindow& splash = *app.splashWindow;
    {  // the window is destroyed here, on its own thread
        const UniqueWindow window = splash.Create(app.settings.splashImage, app.settings.splashShadow == L"true");
        if (window) {
            // Boxes shown from now on are owned by the window, so they stay
            // in front of it; one already up stays in front as the window
            // comes up behind it without taking the focus.
            PublishMessageOwner(window.Get());
            if (MessageBoxOpen()) {
                SetWindowPos(window.Get(), HWND_BOTTOM, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            } else {
                ShowWindow(window.Get(), SW_SHOWNORMAL);
            }
            UpdateWindow(window.Get());
        }
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Error boxes shown from now on have no owner.
        PublishMessageOwner(nullptr);
    }
    return 0;
}

void StartOwnSplash(LauncherApp& app) {
    app.splashWindow = std::make_unique<SplashWindow>();
    DWORD threadId = 0;
    app.splashThread.Reset(CreateThread(nullptr, 0, SplashThreadMain, &app, 0, &threadId));
    if (!app.splashThread) return;
    app.splashThreadId = threadId;
}

}  // namespace

bool StartSplashScreen(LauncherApp& app) {
    SettingsFile* const settings = app.MainSettings();
    if (!settings) return false;
    app.settings.splashImage = settings->FileString(kDisplaySection, L"Splash Screen");
    app.settings.splashShadow = settings->FileString(kDisplaySection, L"Splash Screen Shadow");
    const bool preferNative =
        IsYesIgnoringCase(settings->FileString(kDisplaySection, L"Preffer Native Splash Screen"));
    if (app.settings.splashImage.empty()) {
        if (Tracing()) Trace(L"splash: none, \"Splash Screen\" is empty");
        return true;
    }

    const std::wstring library = FindRuntimeSplashLibrary(app.vmLibraryPath);
    if (preferNative && !library.empty() &&
        StartRuntimeSplash(app.runtimeSplashClose, library, app.settings.splashImage)) {
        if (Tracing()) Trace(L"splash: the runtime's splash library \"" + library + L"\"");
        return true;
    }
    if (Tracing()) Trace(L"splash: the launcher's own window");
    StartOwnSplash(app);
    return true;
}

void CloseSplashWindow(LauncherApp& app) {
    if (!app.splashWindow) return;
    if (app.splashThread) {
        // The thread's queue may not exist yet: ask again until it has ended.
        do {
            PostThreadMessageW(app.splashThreadId, WM_QUIT, 0, 0);
        } while (WaitForSingleObject(app.splashThread.Get(), kQuitRetry) == WAIT_TIMEOUT);
        app.splashThread.Reset();
        app.splashThreadId = 0;
    }
    app.splashWindow.reset();
}

std::wstring FindRuntimeSplashLibrary(const std::wstring& vmLibraryPath) {
    std::wstring library = StripPathLevels(vmLibraryPath, 2);
    if (library.empty()) return library;
    if (library.back() != L'\\' && library.back() != L'/') library += L'\\';
    library += L"splashscreen.dll";
    return PathExists(library) ? library : std::wstring();
}
