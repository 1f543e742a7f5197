#include "jvm/vm_loader.h"

#include "base/decimal_text.h"
#include "base/error_report.h"
#include "base/library_loading.h"
#include "base/start_trace.h"
#include "base/trace_text.h"
#include "jvm/ansi_text.h"
#include "jvm/runtime_paths.h"
#include "base/system_library.h"
#include "jvm/vm_init_args.h"
#include "launcher/launcher_app.h"
#include "report/java_output.h"

#include <windows.h>

namespace {
void ReportMissingEntryPoint() {
    const DWORD error = GetLastError();
    ReportFormattedError(MessageOwner(), LoadMessageText(kMsgWindowsError), {LoadMessageText(kMsgNoCreateJavaVm), error});
}
}  // namespace

bool LoadVmLibrary(LauncherApp& app, const std::wstring& path) {
    // The library stays loaded for the life of the process. What it needs
    // comes from its own folder, the runtime's bin folder and the system.
    HMODULE library = LoadRuntimeLibrary(path, StripPathLevels(path, 2));
    if (Tracing()) Trace(L"VM library \"" + path + (library ? L"\": loaded" : L"\": not loaded"));
    if (!library) {
        const DWORD error = GetLastError();
        ReportFormattedError(MessageOwner(), LoadMessageText(kMsgCannotLoadVmLibrary), {path, error});
        return false;
    }
    app.JNI_CreateJavaVM = EntryPoint<CreateJavaVmFunction>(library, "JNI_CreateJavaVM");
    if (!app.JNI_CreateJavaVM) {
        ReportMissingEntryPoint();
        return false;
    }
    app.JNI_GetDefaultJavaVMInitArgs = EntryPoint<GetDefaultJavaVmInitArgsFunction>(library, "JNI_GetDefaultJavaVMInitArgs");
    if (!app.JNI_GetDefaultJavaVMInitArgs) {
        ReportMissingEntryPoint();
        return false;
    }
    app.JVM_FindClassFromBootLoader = EntryPoint<FindClassFromBootLoaderFunction>(library, "JVM_FindClassFromBootLoader");
    return true;
}

std::wstring JniFailureReason(jint code) {
    if (code < JNI_EINVAL || code > JNI_ERR) return {};
    // 225 "unbekannt" for -1 up to 230 for -6.
    return LoadMessageText(kMsgReasonUnknown - 1 - code);
}

bool CreateJavaVm(LauncherApp& app) {
    VmInitArguments arguments(app.vmOptions);
    for (jint i = 0; Tracing() && i < arguments.Get()->nOptions; ++i) {
        const size_t index = static_cast<size_t>(i);
        // The hooks that follow the options are the launcher's own.
        const std::wstring text = index < app.vmOptionTraceTexts.size()
                                      ? app.vmOptionTraceTexts[index]
                                      : MaskedOption(FromThreadAnsi(arguments.Get()->options[i].optionString));
        Trace(L"VM option \"" + text + L"\"");
    }
    const jint result = app.JNI_CreateJavaVM(&app.javaVm, reinterpret_cast<void**>(&app.jniEnv), arguments.Get());
    if (Tracing()) Trace(L"JNI_CreateJavaVM: " + DecimalText(result) + (result == JNI_OK ? L" (ok)" : L" (failed)"));
    if (result == JNI_OK) {
        RedirectJavaStreams(app.jniEnv, app.settings);
        return true;
    }
    app.javaVm = nullptr;
    app.jniEnv = nullptr;
    ReportFormattedError(MessageOwner(), LoadMessageText(kMsgJniError),
                         {LoadMessageText(kMsgCannotCreateVm), JniFailureReason(result)});
    return false;
}

void DestroyJavaVm(LauncherApp& app) {
    if (!app.javaVm) return;
    app.javaVm->DestroyJavaVM();
    app.javaVm = nullptr;
}
