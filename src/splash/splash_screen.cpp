#include "splash/splash_screen.h"

#include "base/file_search.h"
#include "base/path_names.h"
#include "base/start_trace.h"
#include "base/system_library.h"
#include "text/runtime/runtime_paths.h"
#include "ui/error_report.h"

#include <windows.h>

namespace tavo::splash {

namespace {

// The pause between two requests to end the splash thread.
constexpr DWORD kQuitRetry = 10;

// The splash takes no typing: without an input method for its thread, the
// first window does not bring up the input method's own window and context.
// Where no input method is in use, imm32.dll is not loaded and there is none.
void TurnOffInputMethod() {
    using DisableFunction = BOOL(WINAPI*)(DWORD threadId);
    if (const HMODULE imm = GetModuleHandleW(L"imm32.dll")) {
        if (const auto disable = base::EntryPoint<DisableFunction>(imm, "ImmDisableIME")) disable(0);  // this thread
    }
}

}  // namespace

// Reads only the splash settings, fixed before it starts, and its window
// object, which no other thread touches until this one has ended. The VM's
// start goes first: loading its library and starting the Java thread take
// the system's loader for a few milliseconds, GDI+, the imaging library and
// the process's first window for tens, and only one thread loads at a time.
// So the picture decodes and shows while the VM is created.
DWORD WINAPI SplashScreen::ThreadMain(void* parameter) {
    const SplashScreen& screen = *static_cast<const SplashScreen*>(parameter);
    SplashWindow& splash = *screen.window_;
    WaitForSingleObject(screen.go_.Get(), INFINITE);
    if (!screen.pictureWanted_) {
        if (jni::Tracing()) jni::Trace({"splash: not shown, the start ended before the VM's creation"});
        return 0;
    }
    TurnOffInputMethod();
    {  // the window is destroyed here, on its own thread
        const base::UniqueWindow window = splash.Create(screen.settings_.image, screen.settings_.shadow);
        if (window) {
            // Boxes shown from now on are owned by the window, so they stay
            // in front of it; one already up stays in front as the window
            // comes up behind it without taking the focus.
            ui::PublishMessageOwner(window.Get());
            if (ui::MessageBoxOpen()) {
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
        ui::PublishMessageOwner(nullptr);
    }
    return 0;
}

namespace {

// The picture as the splash opens it: relative to the current directory.
void TracePicturePath(const std::wstring& picture) {
    const std::wstring full = base::FullPathName(picture);
    jni::Trace({"splash picture \"", full, base::PathExists(full) ? "\"" : "\": missing"});
}

}  // namespace

void SplashScreen::StartOwnWindow() {
    go_.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!go_) return;
    window_ = std::make_unique<SplashWindow>();
    DWORD threadId = 0;
    thread_.Reset(CreateThread(nullptr, 0, ThreadMain, this, 0, &threadId));
    if (!thread_) return;
    threadId_ = threadId;
}

void SplashScreen::StartSplashScreen(config::SettingsFile& settings, const std::wstring& vmLibraryPath) {
    settings_ = config::ReadSplashSettings(settings);
    if (settings_.image.empty()) {
        if (jni::Tracing()) jni::Trace({"splash: none, \"Splash Screen\" is empty"});
        return;
    }
    if (jni::Tracing()) TracePicturePath(settings_.image);

    const std::wstring library = FindRuntimeSplashLibrary(vmLibraryPath);
    if (settings_.preferRuntimeLibrary && !library.empty() &&
        StartRuntimeSplash(runtimeSplashClose_, library, settings_.image)) {
        if (jni::Tracing()) jni::Trace({"splash: the runtime's splash library \"", base::FullPathName(library), "\""});
        return;
    }
    if (jni::Tracing()) jni::Trace({"splash: the launcher's own window"});
    StartOwnWindow();
}

void SplashScreen::LetThePictureCome() {
    if (!go_) return;
    pictureWanted_ = true;
    SetEvent(go_.Get());
}

void SplashScreen::CloseSplashWindow() {
    if (!window_) return;
    if (thread_) {
        // A thread still waiting to go on ends at once; one let go before
        // goes on with its window and ends at the quit message.
        SetEvent(go_.Get());
        // The thread's queue may not exist yet: ask again until it has ended.
        do {
            PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        } while (WaitForSingleObject(thread_.Get(), kQuitRetry) == WAIT_TIMEOUT);
        thread_.Reset();
        threadId_ = 0;
    }
    window_.reset();
}

std::wstring FindRuntimeSplashLibrary(const std::wstring& vmLibraryPath) {
    std::wstring library = text::StripPathLevels(vmLibraryPath, 2);
    if (library.empty()) return library;
    if (library.back() != L'\\' && library.back() != L'/') library += L'\\';
    library += L"splashscreen.dll";
    if (!base::PathExists(library)) library.clear();
    return library;
}

}  // namespace tavo::splash
