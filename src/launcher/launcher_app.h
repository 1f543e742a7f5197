// The application object: owns the settings and the state that passes from
// Initialize through Run to Shutdown.
#pragma once

#include "config/launcher_settings.h"
#include "config/layered_settings.h"
#include "jvm/jni_entry_points.h"
#include "base/win_handles.h"
#include "instance/handover_gate.h"
#include "splash/runtime_splash.h"
#include "splash/splash_window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LauncherApp {
public:
    LauncherApp() = default;
    LauncherApp(const LauncherApp&) = delete;
    LauncherApp& operator=(const LauncherApp&) = delete;

    bool Initialize();
    int Run();
    void Shutdown();

    LauncherSettings settings;
    // The reader of the main settings file, made by the first read and kept
    // for every later one of this start; null when no settings path can be
    // formed (the failure is shown).
    LayeredSettings* MainSettings();
    // Command-line tokens after the program, then the "Cmd" tokens.
    std::vector<std::wstring> arguments;
    std::wstring vmLibraryPath;
    bool relaunchPair = false;

    CreateJavaVmFunction JNI_CreateJavaVM = nullptr;
    GetDefaultJavaVmInitArgsFunction JNI_GetDefaultJavaVMInitArgs = nullptr;
    FindClassFromBootLoaderFunction JVM_FindClassFromBootLoader = nullptr;
    JavaVM* javaVm = nullptr;
    JNIEnv* jniEnv = nullptr;
    // Options for the VM, in the thread's ANSI code page.
    std::vector<std::string> vmOptions;
    // While tracing: each of vmOptions as the trace shows it, secrets masked.
    std::vector<std::wstring> vmOptionTraceTexts;
    // Whether main ended with an uncaught exception; written by the Java
    // thread, read after it ended.
    bool mainThrew = false;
    // Bytes of stack for the Java thread; 0 until set.
    std::uint32_t javaThreadStackSize = 0;

    // The own splash window and the thread that runs it; the window object
    // exists from the thread's start until CloseSplashWindow.
    std::unique_ptr<SplashWindow> splashWindow;
    UniqueHandle splashThread;
    DWORD splashThreadId = 0;
    // The runtime splash library's close entry point, when it shows the picture.
    RuntimeSplashClose runtimeSplashClose;

    // Single-instance coordination (instance/): the shared block (layout in
    // instance/shared_block.h) and its mapping.
    bool singleInstanceActive = false;
    bool isPrimaryInstance = false;
    UniqueView sharedBlock;
    UniqueHandle sharedMapping;
    // Primary: the thread that takes the requests of later starts, the id of
    // the message with which it confirms that it took a request's arguments,
    // the hand-over event, signalled right before main, and the gate through
    // which the hand-over workers reach the VM.
    UniqueHandle listenerThread;
    std::uint32_t receiptMessage = 0;
    UniqueHandle handoverEvent;
    HandoverGate handoverGate;
    // Secondary: the primary's process, opened once to wait for it.
    UniqueHandle primaryProcess;

private:
    std::unique_ptr<LayeredSettings> settingsReader_;

    void CaptureArguments();
    bool ChooseRuntime();
    bool ChooseRuntimeInDialog();
    void DecidePairRelaunch();
};
