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

#include <optional>
#include <string>
#include <vector>

namespace tavo::launcher {

// The exit codes of the launcher's own ends; a run of the application, the
// pair's or the primary's ends with theirs.
// The start failed: its message was shown.
inline constexpr int kExitStartFailed = -1;
// The application ran and main returned.
inline constexpr int kExitMainReturned = 0;
// The console twin: main ended with an uncaught exception, as java.exe
// ends then.
inline constexpr int kExitMainThrew = 1;

class LauncherApp final : private jvm::JavaThreadHost {
public:
    LauncherApp() = default;
    LauncherApp(const LauncherApp&) = delete;
    LauncherApp& operator=(const LauncherApp&) = delete;

    // Reads the executable's path and the settings, decides the single
    // instance role and, for a start that hosts the VM itself or hands it to
    // the pair, the runtime. False when the start cannot go on (shown).
    [[nodiscard]] bool Initialize();
    // One of the three ways out: to the pair, to the primary instance, or
    // hosting the VM here; its exit code.
    int Run();
    void Shutdown();

private:
    void CaptureArguments();
    // The runtime and who hosts it, decided together.
    [[nodiscard]] bool ChooseRuntime();
    // Finds the VM library (vmLibraryPath_) in the sources in turn, else
    // in the dialog. pairHosts is set where the source decides who hosts
    // the runtime, left empty where the library's image decides.
    [[nodiscard]] bool FindRuntime(std::optional<bool>& pairHosts);
    [[nodiscard]] bool FindRuntimeInDialog();
    // Whether the pair hosts the runtime by the VM library's image: one that
    // is not x86, with a "Pair Product" that can take over.
    void DecidePairRelaunch();

    int RunInPair();
    int WaitForThePrimary();
    int HostVm();

    // On the Java thread.
    void VmCreating() override;
    void VmCreated(JNIEnv* env) override;
    void MainStarting(JavaVM* vm) override;
    [[nodiscard]] bool EndAfterUncaught(JNIEnv* env, jthrowable exception) override;

    // Read first, once per start.
    std::wstring executable_;
    config::LauncherSettings settings_;
    // The main settings file's reader, made in Initialize and kept for every
    // later read of this start.
    std::optional<config::LayeredSettings> settingsReader_;
    // Command-line tokens after the program, then the "Cmd" tokens.
    std::vector<std::wstring> arguments_;
    std::wstring vmLibraryPath_;
    bool relaunchPair_ = false;
    // The console twin: main ended with an uncaught exception; written on
    // the Java thread, read after it ended.
    bool mainThrew_ = false;
    instance::SingleInstance instance_;
    splash::SplashScreen splash_;
    // Before the VM: the VM's end action moves an archive it made into place.
    jvm::ClassArchive classArchive_;
    jvm::VmSession vm_;
    // Read with the VM options; the time-stamp pictures of the names are
    // filled in on the Java thread, right after the VM was created.
    config::JavaOutputFiles outputFiles_;
};

}  // namespace tavo::launcher
