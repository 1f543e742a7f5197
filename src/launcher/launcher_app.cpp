#include "launcher/launcher_app.h"

#include "base/start_trace.h"
#include "config/settings_paths.h"
#include "jvm/class_archive.h"
#include "jvm/native_paths.h"
#include "jvm/vm_options.h"
#include "launcher/jre_path_writeback.h"
#include "launcher/pair_relaunch.h"
#include "launcher/picked_runtime_check.h"
#include "launcher/primary_wait.h"
#include "output/java_output.h"
#include "report/exception_dialog.h"
#include "runtime/local_runtime.h"
#include "runtime/registry_search.h"
#include "runtime/runtime_dialog.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library.h"
#include "text/launcher/command_line.h"
#include "text/launcher/console_twin.h"
#include "text/paths/path_rules.h"
#include "ui/error_report.h"

#include <windows.h>

namespace tavo::launcher {

bool LauncherApp::Initialize() {
    if (!config::ModulePath(executable_)) return false;
    if (jni::Tracing())
        jni::Trace({"executable \"", executable_, sizeof(void*) == 8 ? "\", 64-bit (x86-64)" : "\", 32-bit (x86)"});
    CaptureArguments();
    std::wstring settingsPath;
    if (!config::MainSettingsPath(executable_, settingsPath)) return false;
    settingsReader_.emplace(settingsPath);
    if (!config::ReadLauncherSettings(*settingsReader_, executable_, settings_)) return false;
    if (!instance_.SetupSingleInstance(settings_, executable_, arguments_)) return false;
    const char* role = !instance_.Active() ? "off" : instance_.Primary() ? "primary" : "secondary";
    if (jni::Tracing()) jni::Trace({"single instance: ", role});
    if (instance_.Secondary()) return true;
    if (settings_.overrideWorkingDir) config::OverrideWorkingDirectory(executable_);
    return ChooseRuntime();
}

void LauncherApp::CaptureArguments() {
    arguments_ = text::SplitArguments(text::TrimWhiteSpace(GetCommandLineW()));
    if (!arguments_.empty()) arguments_.erase(arguments_.begin());
}

bool LauncherApp::ChooseRuntime() {
    std::optional<bool> pairHosts;
    if (!FindRuntime(pairHosts)) return false;
    if (pairHosts) {
        relaunchPair_ = *pairHosts;
    } else {
        DecidePairRelaunch();
    }
    return true;
}

void LauncherApp::DecidePairRelaunch() {
    relaunchPair_ = !settings_.pairProduct.empty() && NeedsPairExecutable(vmLibraryPath_) &&
                    PairCanTakeOver(settings_.pairProduct);
}

bool LauncherApp::FindRuntime(std::optional<bool>& pairHosts) {
    const auto takeVmLibrary = [this](const char* source, const std::wstring& home) {
        vmLibraryPath_ = runtime::FindVmLibrary(home, settings_.jvmType).path;
        if (jni::Tracing()) jni::Trace({source, " \"", home, "\": VM library \"", vmLibraryPath_, "\""});
        return !vmLibraryPath_.empty();
    };
    if (!settings_.jrePath.empty()) {
        if (takeVmLibrary("JRE Path", text::WithTrailingBackslash(settings_.jrePath))) return true;
        // A remembered runtime may have been removed since; the start goes
        // on as without one.
        if (jni::Tracing()) jni::Trace({"JRE Path holds no VM library: the next source follows"});
    }
    const std::wstring localHome = runtime::FindLocalRuntime(executable_);
    if (localHome.empty() && jni::Tracing()) jni::Trace({"local runtime: none beside the executable"});
    // A bundled 64-bit runtime goes to the pair as a configured one does.
    if (!localHome.empty() && takeVmLibrary("local runtime", localHome)) return true;

    // The 64-bit view holds runtimes only the pair executable can host; the
    // twin's default view is that view already. A runtime of the default
    // view is hosted here.
    std::optional<runtime::JavaRuntime> registered =
        runtime::SearchRegistryRuntimes(settings_, base::RegistryView::Default);
    pairHosts = false;
    if (!registered && kHandsOverToPair && !settings_.pairProduct.empty()) {
        registered = runtime::SearchRegistryRuntimes(settings_, base::RegistryView::Bits64);
        // Such a runtime is of no use without a pair that may host it.
        if (registered && !PairCanTakeOver(settings_.pairProduct)) registered.reset();
        pairHosts = registered.has_value();
    }
    if (registered && takeVmLibrary("registered runtime", registered->home)) return true;
    pairHosts.reset();
    if (jni::Tracing()) jni::Trace({"no runtime found: the runtime dialog follows"});
    return FindRuntimeInDialog();
}

bool LauncherApp::FindRuntimeInDialog() {
    const unsigned id = settings_.jvmType == config::JvmType::Server ? kMsgRuntimeNotFoundServer : kMsgRuntimeNotFound;
    const std::wstring message = text::FormatMessageText(
        ui::LoadMessageText(id), {runtime::VersionRequirementText(settings_.minimumVersion, settings_.maximumVersion)});
    if constexpr (text::kConsoleTwin) {
        // No dialog on the console: where to get a runtime, and how to name one.
        const std::wstring address =
            settings_.downloadUrl.empty() ? ui::LoadMessageText(kMsgDownloadAddress) : settings_.downloadUrl;
        ui::ShowMessageText(message + L" " + address + L" " +
                            text::FormatMessageText(ui::LoadMessageText(kMsgJrePathHint), {settingsReader_->Path()}));
        return false;
    }
    const PickedRuntimeCheck check(settings_);
    runtime::RuntimeNotFoundDialog dialog(message, settings_.jvmType, &check);
    dialog.downloadUrl = settings_.downloadUrl;
    if (dialog.ShowModal(GetActiveWindow()) != IDOK) return false;
    vmLibraryPath_ = dialog.vmLibraryPath;
    // The next start finds the runtime through "JRE Path", in each
    // executable that can start it.
    WriteBackJrePath(settings_, executable_, dialog.chosenFolder, HostsOf(vmLibraryPath_, settings_.pairProduct));
    return true;
}

int LauncherApp::Run() {
    if (relaunchPair_) return RunInPair();
    if (instance_.Secondary()) return WaitForThePrimary();
    return HostVm();
}

int LauncherApp::RunInPair() {
    if (jni::Tracing()) jni::Trace({"pair decision: the pair \"", settings_.pairProduct, "\" hosts the VM"});
    // The pair is the primary instance of its own path; a later start of
    // this one that waits here for the hand-over ends at once.
    instance_.Stop(true);
    // The shell waits for the console twin, so the twin waits for its pair.
    return RelaunchPair(settings_.pairProduct, settings_.pairReturnCode || text::kConsoleTwin);
}

int LauncherApp::WaitForThePrimary() { return WaitForPrimary(instance_.PrimaryProcess(), instance_.AnswerMessage()); }

int LauncherApp::HostVm() {
    if (jni::Tracing()) {
        jni::Trace({"pair decision: this process hosts the VM"});
        if (NeedsPairExecutable(vmLibraryPath_)) {
            jni::Trace({"VM library \"", vmLibraryPath_,
                        "\" is not an x86 image: name the 64-bit twin (launcher64.exe) as \"Pair Product\", "
                        "or ship the twin alone"});
        }
    }
    if (!jvm::PrepareNativePaths(vm_, vmLibraryPath_, settings_, executable_)) return kExitStartFailed;
    const bool splashWanted =
        text::FindArgument(arguments_, L"-nosplash") < 0 && text::FindArgument(arguments_, L"/nosplash") < 0;
    if (!splashWanted && jni::Tracing()) jni::Trace({"splash: skipped by -nosplash or /nosplash"});
    if (splashWanted) splash_.StartSplashScreen(*settingsReader_, vmLibraryPath_);
    if (!vm_.LoadVmLibrary(vmLibraryPath_)) return kExitStartFailed;
    // Without a class path (the failure was shown) the VM is created with
    // what was assembled, and then fails to find the main class.
    const jvm::ClassArchiveRequest archive{settings_.classDataSharing, vmLibraryPath_, settings_.productName,
                                           settings_.productCode, executable_};
    if (jvm::AssembleVmOptions(*settingsReader_, executable_, vm_, arguments_, outputFiles_, classArchive_, archive) ==
        jvm::OptionAssembly::Stopped) {
        splash_.CloseRuntimeSplash();
        return kExitStartFailed;
    }
    const jvm::MainRun run{settings_.mainClassAsWritten, arguments_, settings_.serviceMode,
                           config::KeepsThreadsAttached(settings_)};
    if (jvm::RunJavaThread(vm_, run, *this))
        return text::kConsoleTwin && mainThrew_ ? kExitMainThrew : kExitMainReturned;
    splash_.CloseRuntimeSplash();
    return kExitStartFailed;
}

void LauncherApp::Shutdown() {
    splash_.CloseSplashWindow();
    vm_.DestroyJavaVm();
    instance_.Stop();
    splash_.CloseRuntimeSplash();
}

void LauncherApp::VmCreating() { splash_.LetThePictureCome(); }

void LauncherApp::VmCreated(JNIEnv* env) { output::RedirectJavaStreams(env, outputFiles_); }

void LauncherApp::MainStarting(JavaVM* vm) {
    // From here on a primary instance passes later starts on to the
    // application; its workers attach to this VM.
    instance_.OpenHandover(vm);
}

bool LauncherApp::EndAfterUncaught(JNIEnv* env, jthrowable exception) {
    // The splash goes before the report, which prints the exception.
    splash_.CloseSplashWindow();
    // The console twin has no report: the VM prints the exception.
    if constexpr (text::kConsoleTwin) {
        mainThrew_ = true;
        return false;
    }
    return settings_.failureCheck && report::ReportUncaughtException(env, exception);
}

}  // namespace tavo::launcher
