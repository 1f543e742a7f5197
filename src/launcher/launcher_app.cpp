#include "launcher/launcher_app.h"

#include "config/path_rules.h"
#include "config/settings_paths.h"
#include "instance/shared_block.h"
#include "instance/single_instance.h"
#include "jvm/java_thread.h"
#include "jvm/native_paths.h"
#include "jvm/vm_loader.h"
#include "jvm/vm_options.h"
#include "launcher/arguments.h"
#include "launcher/jre_path_writeback.h"
#include "base/console_twin.h"
#include "base/error_report.h"
#include "base/start_trace.h"
#include "launcher/pair_relaunch.h"
#include "launcher/picked_runtime_check.h"
#include "launcher/primary_wait.h"
#include "launcher/working_directory.h"
#include "runtime/local_runtime.h"
#include "runtime/registry_search.h"
#include "runtime/runtime_dialog.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library.h"
#include "splash/splash_screen.h"

#include <windows.h>

bool LauncherApp::Initialize() {
    CaptureArguments();
    if (!ReadLauncherSettings(settings, settingsReader_)) return false;
    if (!SetupSingleInstance(*this)) return false;
    const wchar_t* role = !singleInstanceActive ? L"off" : isPrimaryInstance ? L"primary" : L"secondary";
    if (Tracing()) Trace(std::wstring(L"single instance: ") + role);
    if (singleInstanceActive && !isPrimaryInstance) return true;
    if (settings.overrideWorkingDir) OverrideWorkingDirectory();
    return ChooseRuntime();
}

LayeredSettings* LauncherApp::MainSettings() {
    if (!settingsReader_) {
        std::wstring path;
        if (!MainSettingsPath(path)) return nullptr;
        settingsReader_ = std::make_unique<LayeredSettings>(path, kBuiltInSettingsText);
    }
    return settingsReader_.get();
}

void LauncherApp::CaptureArguments() {
    arguments = SplitArguments(TrimWhiteSpace(GetCommandLineW()));
    if (!arguments.empty()) arguments.erase(arguments.begin());
}

bool LauncherApp::ChooseRuntime() {
    const auto takeVmLibrary = [this](const wchar_t* source, const std::wstring& home) {
        vmLibraryPath = FindVmLibrary(home, settings.jvmType).path;
        if (Tracing()) Trace(source + (L" \"" + home + L"\": VM library \"" + vmLibraryPath + L"\""));
        return !vmLibraryPath.empty();
    };
    if (!settings.jrePath.empty()) {
        if (takeVmLibrary(L"JRE Path", WithTrailingBackslash(settings.jrePath))) {
            DecidePairRelaunch();
            return true;
        }
        // A remembered runtime may have been removed since; the start goes
        // on as without one.
        if (Tracing()) Trace(L"JRE Path holds no VM library: the next source follows");
    }
    const std::wstring localHome = FindLocalRuntime();
    if (localHome.empty() && Tracing()) Trace(L"local runtime: none beside the executable");
    // A bundled 64-bit runtime goes to the pair as a configured one does.
    if (!localHome.empty() && takeVmLibrary(L"local runtime", localHome)) {
        DecidePairRelaunch();
        return true;
    }

    // The 64-bit view holds runtimes only the pair executable can host; the
    // twin's default view is that view already.
    std::optional<JavaRuntime> registered = SearchRegistryRuntimes(settings, RegistryView::Default);
    if (!registered && kHandsOverToPair && !settings.pairProduct.empty()) {
        registered = SearchRegistryRuntimes(settings, RegistryView::Bits64);
        // Such a runtime is of no use without a pair that may host it.
        if (registered && !PairCanTakeOver(settings.pairProduct)) registered.reset();
        relaunchPair = registered.has_value();
    }
    if (registered && takeVmLibrary(L"registered runtime", registered->home)) return true;
    if (Tracing()) Trace(L"no runtime found: the runtime dialog follows");
    return ChooseRuntimeInDialog();
}

bool LauncherApp::ChooseRuntimeInDialog() {
    const unsigned id = settings.jvmType == JvmType::Server ? kMsgRuntimeNotFoundServer : kMsgRuntimeNotFound;
    const std::wstring message = FormatMessageText(
        LoadMessageText(id), {VersionRequirementText(settings.minimumVersion, settings.maximumVersion)});
    if constexpr (kConsoleTwin) {
        // No dialog on the console: where to get a runtime, and how to name one.
        std::wstring settingsPath;
        MainSettingsPath(settingsPath);
        const std::wstring address =
            settings.downloadUrl.empty() ? LoadMessageText(kMsgDownloadAddress) : settings.downloadUrl;
        ReportError(nullptr, message + L" " + address + L" " +
                                 FormatMessageText(LoadMessageText(kMsgJrePathHint), {settingsPath}));
        return false;
    }
    const PickedRuntimeCheck check(settings);
    RuntimeNotFoundDialog dialog(message, settings.jvmType, &check);
    dialog.downloadUrl = settings.downloadUrl;
    if (dialog.ShowModal(GetActiveWindow()) != IDOK) return false;
    vmLibraryPath = dialog.vmLibraryPath;
    DecidePairRelaunch();
    // The next start finds the runtime through "JRE Path", in each
    // executable that can start it.
    WriteBackJrePath(settings, dialog.chosenFolder, HostsOf(vmLibraryPath, settings.pairProduct));
    return true;
}

void LauncherApp::DecidePairRelaunch() {
    relaunchPair = !settings.pairProduct.empty() && NeedsPairExecutable(vmLibraryPath) &&
                   PairCanTakeOver(settings.pairProduct);
}

int LauncherApp::Run() {
    if (relaunchPair) {
        if (Tracing()) Trace(L"pair decision: the pair \"" + settings.pairProduct + L"\" hosts the VM");
        // The pair is the primary instance of its own path; a later start of
        // this one that waits here for the hand-over ends at once.
        StopSingleInstance(*this, true);
        // The shell waits for the console twin, so the twin waits for its pair.
        return RelaunchPair(settings.pairProduct, settings.pairReturnCode || kConsoleTwin);
    }
    if (singleInstanceActive && !isPrimaryInstance) {
        return WaitForPrimary(primaryProcess.Get(), SharedBlockWords(sharedBlock.Get())[kHandoverMessageWord]);
    }
    if (Tracing()) {
        Trace(L"pair decision: this process hosts the VM");
        if (NeedsPairExecutable(vmLibraryPath)) {
            Trace(L"VM library \"" + vmLibraryPath +
                  L"\" is not an x86 image: name the 64-bit twin (launcher64.exe) as \"Pair Product\", "
                  L"or ship the twin alone");
        }
    }
    PrepareNativePaths(*this);
    const bool splashWanted = FindArgument(arguments, L"-nosplash") < 0 && FindArgument(arguments, L"/nosplash") < 0;
    if (!splashWanted && Tracing()) Trace(L"splash: skipped by -nosplash or /nosplash");
    if (splashWanted && !StartSplashScreen(*this)) return 0;
    if (!LoadVmLibrary(*this, vmLibraryPath)) return -1;
    AssembleVmOptions(*this);
    // java.exe ends with 1 after an uncaught exception of main.
    if (RunJavaThread(*this) == 0) return kConsoleTwin && mainThrew ? 1 : 0;
    runtimeSplashClose.Close();
    return -1;
}

void LauncherApp::Shutdown() {
    CloseSplashWindow(*this);
    DestroyJavaVm(*this);
    StopSingleInstance(*this);
    runtimeSplashClose.Close();
}
