// The splash picture of section "Display", shown while the VM starts: in
// the runtime's splash library when preferred and present, else in the
// launcher's own window on a thread of its own.
#pragma once

#include "base/win_handles.h"
#include "config/application_settings.h"
#include "splash/runtime_splash.h"
#include "splash/splash_window.h"

#include <atomic>
#include <memory>
#include <string>

namespace tavo::config {
class SettingsFile;
}  // namespace tavo::config

namespace tavo::splash {

class SplashScreen {
public:
    SplashScreen() = default;
    ~SplashScreen() { CloseSplashWindow(); }
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    // On the main thread, before the VM library is loaded; settings is the
    // main settings file's reader. The own window's thread decodes and shows
    // the picture once LetThePictureCome is called, while the VM is created.
    void StartSplashScreen(config::SettingsFile& settings, const std::wstring& vmLibraryPath);

    // The VM's start no longer needs the system's loader: the own window's
    // thread may load GDI+ and open its window. From any thread.
    void LetThePictureCome();

    // Ends the own splash window and its thread, if one runs; returns when
    // the thread has ended. Safe to call more than once.
    void CloseSplashWindow();

    // Closes the runtime library's splash, if it shows one.
    void CloseRuntimeSplash() { runtimeSplashClose_.Close(); }

private:
    static DWORD WINAPI ThreadMain(void* parameter);
    void StartOwnWindow();

    // Fixed before the thread starts; the thread reads them only.
    config::SplashSettings settings_;
    // The own window's object exists from the thread's start until
    // CloseSplashWindow; no other thread touches it while the thread runs.
    std::unique_ptr<SplashWindow> window_;
    base::UniqueHandle thread_;
    DWORD threadId_ = 0;
    // Set when the thread may go on: by LetThePictureCome, which sets
    // pictureWanted_ first, or by CloseSplashWindow, after which a thread
    // not yet let go ends without a window. Made before the thread starts.
    base::UniqueHandle go_;
    std::atomic<bool> pictureWanted_{false};
    // The runtime splash library's close entry point, when it shows the picture.
    RuntimeSplashClose runtimeSplashClose_;
};

// splashscreen.dll two levels above the VM library (in bin for
// bin\client\jvm.dll) when it exists; empty otherwise.
std::wstring FindRuntimeSplashLibrary(const std::wstring& vmLibraryPath);

}  // namespace tavo::splash
