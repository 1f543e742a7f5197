#include "launcher/launcher_app.h"

#include "config/path_rules.h"
#include "config/settings_paths.h"
#include "instance/single_instance.h"
#include "jvm/native_paths.h"
#include "jvm/vm_options.h"
#include "launcher/arguments.h"
#include "launcher/error_report.h"
#include "launcher/pair_relaunch.h"
#include "launcher/primary_wait.h"
#include "launcher/working_directory.h"
#include "runtime/version_requirement.h"
#include "runtime/vm_library.h"

#include <windows.h>

bool LauncherApp::Initialize() {
    CaptureArguments();
    if (!ReadLauncherSettings(settings)) return false;
    if (!SetupSingleInstance(*this)) return false;
    if (singleInstanceActive && !isPrimaryInstance) return true;
    if (settings.overrideWorkingDir) OverrideWorkingDirectory();
    return ChooseRuntime();
}

void LauncherApp::CaptureArguments() {
    arguments = SplitArguments(TrimWhiteSpace(GetCommandLineW()));
    if (!arguments.empty()) arguments.erase(arguments.begin());
}

bool LauncherApp::ChooseRuntime() {
    if (!settings.jrePath.empty()) {
        const VmLibrary library = FindVmLibrary(WithTrailingBackslash(settings.jrePath), settings.jvmType);
        if (!library.path.empty()) {
            vmLibraryPath = library.path;
            DecidePairRelaunch();
            return true;
        }
    }
    return ChooseRuntimeInDialog();
}

bool LauncherApp::ChooseRuntimeInDialog() {
    const unsigned id = settings.jvmType == JvmType::Server ? kMsgRuntimeNotFoundServer : kMsgRuntimeNotFound;
    const std::wstring message = FormatMessageText(
        LoadMessageText(id), {VersionRequirementText(settings.minimumVersion, settings.maximumVersion)});
    // The dialog in which the user picks a runtime folder comes here; without
    // it the start ends.
    (void)message;
    return false;
}

void LauncherApp::DecidePairRelaunch() {
    relaunchPair = !settings.pairProduct.empty() && NeedsPairExecutable(vmLibraryPath);
}

int LauncherApp::Run() {
    if (relaunchPair) return RelaunchPair(settings.pairProduct, settings.pairReturnCode);
    if (singleInstanceActive && !isPrimaryInstance) {
        return WaitForPrimary(static_cast<const volatile std::uint32_t*>(sharedBlock.Get()));
    }
    PrepareNativePaths(*this);
    // Loading the VM library and running the Java thread come here.
    return -1;
}

void LauncherApp::Shutdown() {
    if (singleInstanceActive) {
        sharedBlock.Reset();
        sharedMapping.Reset();
    }
}
