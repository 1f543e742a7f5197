// The application object: owns the settings and the subsystems whose state
// passes from Initialize through Run to Shutdown.
#pragma once

#include "config/application_settings.h"
#include "config/launcher_settings.h"
#include "config/layered_settings.h"
#include "instance/single_instance.h"
#include "jvm/class_archive.h"
#include "jvm/java_thread.h"
#include "jvm/vm_session.h"
#include "splash/splash_screen.h"

#include <memory>
#include <memory>
#include <string>
#include <vector>

class LauncherApp final : private JavaThreadHost {
public:
    LauncherApp() = default;
    LauncherApp(const LauncherApp&) = delete;
    LauncherApp& operator=(const LauncherApp&) = delete;

    bool Initialize();
    int Run();
    void Shutdown();

private:
    // The reader of the main settings file, made by the first read and kept
    // for every later one of this start; null when no settings path can be
    // formed (the failure is shown).
    LayeredSettings* MainSettings();
    void CaptureArguments();
    bool ChooseRuntime();
    bool ChooseRuntimeInDialog();
    void DecidePairRelaunch();

    // On the Java thread.
    void VmCreating() override;
    void VmCreated(JNIEnv* env) override;
    void MainStarting(JavaVM* vm) override;
    bool EndAfterUncaught(JNIEnv* env, jthrowable exception) override;

    LauncherSettings settings_;
    std::unique_ptr<LayeredSettings> settingsReader_;  // see MainSettings
    // Command-line tokens after the program, then the "Cmd" tokens.
    std::vector<std::wstring> arguments_;
    std::wstring vmLibraryPath_;
    bool relaunchPair_ = false;
    // The console twin: main ended with an uncaught exception; written on
    // the Java thread, read after it ended.
    bool mainThrew_ = false;
    SingleInstance instance_;
    SplashScreen splash_;
    // Before the VM: the VM's end action moves an archive it made into place.
    ClassArchive classArchive_;
    VmSession vm_;
    // Read with the VM options; the time-stamp pictures of the names are
    // filled in on the Java thread, right after the VM was created.
    JavaOutputFiles outputFiles_;
};
