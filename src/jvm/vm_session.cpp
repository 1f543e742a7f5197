#include "jvm/vm_session.h"

#include "base/ansi_path.h"
#include "base/ansi_text.h"
#include "base/environment_text.h"
#include "base/path_names.h"
#include "base/start_trace.h"
#include "base/system_library.h"
#include "jni/vm_init_args.h"
#include "text/runtime/runtime_paths.h"
#include "text/decimal_text.h"
#include "text/trace/trace_text.h"
#include "ui/error_report.h"

#include <windows.h>

namespace {
void ReportMissingEntryPoint() { ReportWindowsError(kMsgNoCreateJavaVm, GetLastError()); }
}  // namespace

bool VmSession::LoadVmLibrary(const std::wstring& path) {
    // The library stays loaded for the life of the process. What it needs
    // comes from its own folder, the runtime's bin folder and the system.
    HMODULE library = LoadRuntimeLibrary(path, StripPathLevels(path, 2));
    if (Tracing()) Trace({"VM library \"", FullPathName(path), library ? "\": loaded" : "\": not loaded"});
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

void VmSession::Append(const std::wstring& written, std::string option) {
    // The trace shows what the VM gets, masked by what the settings wrote.
    if (Tracing()) optionTraceTexts_.push_back(MaskedExpandedOption(written, FromThreadAnsi(option.c_str())));
    options.push_back(std::move(option));
}

void VmSession::AddOption(const std::wstring& written) {
    std::wstring expanded = written;
    ExpandEnvironmentText(expanded);
    AnsiText option = ToThreadAnsi(expanded);
    // Such text is no path that a short name could stand for; the default
    // character names no file and separates nothing.
    if (!option.exact && Tracing()) {
        Trace({"VM option \"", MaskedExpandedOption(written, expanded),
               "\": characters outside the ANSI code page go as its default character"});
    }
    Append(written, std::move(option.text));
}

bool VmSession::AddPathOption(const std::wstring& written, const std::wstring& asWritten, bool required) {
    std::wstring expanded = written;
    ExpandEnvironmentText(expanded);
    const size_t name = expanded.find(L'=') + 1;
    AnsiPaths paths = PathsToThreadAnsi(expanded, name);
    if (!paths.unpassable.empty()) {
        if (Tracing()) {
            // A value that hides a secret shows none of its paths either.
            const bool hidden = MaskedExpandedOption(asWritten, expanded) != expanded;
            Trace({"VM option \"", expanded.substr(0, name), "\": \"", hidden ? L"***" : paths.unpassable.c_str(),
                   "\" has a name outside the ANSI code page and no short name (error ", DecimalText(paths.error),
                   required ? "): the start stops" : "): left out"});
        }
        if (required) ReportMessage(kMsgPathNotPassable, {paths.unpassable});
        return false;
    }
    Append(asWritten, std::move(paths.text));
    return true;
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
