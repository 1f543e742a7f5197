#include "jvm/vm_session.h"

#include "base/ansi_text.h"
#include "base/environment_text.h"
#include "base/start_trace.h"
#include "base/system_library.h"
#include "jni/vm_init_args.h"
#include "text/runtime_paths.h"
#include "text/decimal_text.h"
#include "text/trace_text.h"
#include "ui/error_report.h"

#include <windows.h>

namespace {
void ReportMissingEntryPoint() {
    const DWORD error = GetLastError();
    ReportMessage(kMsgWindowsError, {LoadMessageText(kMsgNoCreateJavaVm), error});
}
}  // namespace

bool VmSession::LoadVmLibrary(const std::wstring& path) {
    // The library stays loaded for the life of the process. What it needs
    // comes from its own folder, the runtime's bin folder and the system.
    HMODULE library = LoadRuntimeLibrary(path, StripPathLevels(path, 2));
    if (Tracing()) Trace({"VM library \"", path, library ? "\": loaded" : "\": not loaded"});
    if (!library) {
        const DWORD error = GetLastError();
        ReportMessage(kMsgCannotLoadVmLibrary, {path, error});
        return false;
    }
    createVm_ = EntryPoint<CreateJavaVmFunction>(library, "JNI_CreateJavaVM");
    if (!createVm_) {
        ReportMissingEntryPoint();
        return false;
    }
    getDefaultInitArgs_ = EntryPoint<GetDefaultJavaVmInitArgsFunction>(library, "JNI_GetDefaultJavaVMInitArgs");
    if (!getDefaultInitArgs_) {
        ReportMissingEntryPoint();
        return false;
    }
    findBootClass_ = EntryPoint<FindClassFromBootLoaderFunction>(library, "JVM_FindClassFromBootLoader");
    return true;
}

void VmSession::AddOption(const std::wstring& written) {
    std::wstring expanded = written;
    ExpandEnvironmentText(expanded);
    std::string option = ToThreadAnsi(expanded);
    // The trace shows what the VM gets, masked by what the settings wrote.
    if (Tracing()) optionTraceTexts_.push_back(MaskedExpandedOption(written, FromThreadAnsi(option.c_str())));
    options.push_back(std::move(option));
}

std::wstring JniFailureReason(jint code) {
    if (code < JNI_EINVAL || code > JNI_ERR) return {};
    // 225 "unbekannt" for -1 up to 230 for -6.
    return LoadMessageText(kMsgReasonUnknown - 1 - code);
}

jint VmSession::Create() {
    VmInitArguments arguments(options);
    for (jint i = 0; Tracing() && i < arguments.Get()->nOptions; ++i) {
        const size_t index = static_cast<size_t>(i);
        // The hooks that follow the options are the launcher's own.
        const std::wstring text = index < optionTraceTexts_.size()
                                      ? optionTraceTexts_[index]
                                      : MaskedOption(FromThreadAnsi(arguments.Get()->options[i].optionString));
        Trace({"VM option \"", text, "\""});
    }
    const jint result = createVm_(&vm_, reinterpret_cast<void**>(&env_), arguments.Get());
    if (Tracing()) Trace({"JNI_CreateJavaVM: ", DecimalText(result), result == JNI_OK ? " (ok)" : " (failed)"});
    return result;
}

bool VmSession::CreateJavaVm() {
    jint result = Create();
    if (result != JNI_OK && optionalOptions > 0 && optionalOptions <= options.size()) {
        if (Tracing()) Trace({"class data sharing: the VM refused its options; created again without them"});
        options.resize(options.size() - optionalOptions);
        if (optionTraceTexts_.size() > options.size()) optionTraceTexts_.resize(options.size());
        optionalOptions = 0;
        SetVmEndAction(nullptr);
        result = Create();
    }
    if (result == JNI_OK) return true;
    vm_ = nullptr;
    env_ = nullptr;
    ReportMessage(kMsgJniError, {LoadMessageText(kMsgCannotCreateVm), JniFailureReason(result)});
    return false;
}

void VmSession::DestroyJavaVm() {
    if (!vm_) return;
    vm_->DestroyJavaVM();
    vm_ = nullptr;
    env_ = nullptr;
    // The VM has written what it writes at its end.
    RunVmEndAction();
}
