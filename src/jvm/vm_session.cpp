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

namespace tavo::jvm {

namespace {
void ReportMissingEntryPoint() { ui::ReportWindowsError(kMsgNoCreateJavaVm, GetLastError()); }
}  // namespace

bool VmSession::LoadVmLibrary(const std::wstring& path) {
    // The library stays loaded for the life of the process. What it needs
    // comes from its own folder, the runtime's bin folder and the system.
    HMODULE library = base::LoadRuntimeLibrary(path, text::StripPathLevels(path, 2));
    if (jni::Tracing())
        jni::Trace({"VM library \"", base::FullPathName(path), library ? "\": loaded" : "\": not loaded"});
    if (!library) {
        const DWORD error = GetLastError();
        jni::ReportMessage(kMsgCannotLoadVmLibrary, {path, error});
        return false;
    }
    createVm_ = base::EntryPoint<jni::CreateJavaVmFunction>(library, "JNI_CreateJavaVM");
    if (!createVm_) {
        ReportMissingEntryPoint();
        return false;
    }
    getDefaultInitArgs_ =
        base::EntryPoint<jni::GetDefaultJavaVmInitArgsFunction>(library, "JNI_GetDefaultJavaVMInitArgs");
    if (!getDefaultInitArgs_) {
        ReportMissingEntryPoint();
        return false;
    }
    findBootClass_ = base::EntryPoint<jni::FindClassFromBootLoaderFunction>(library, "JVM_FindClassFromBootLoader");
    return true;
}

void VmSession::Append(const std::wstring& written, std::string option) {
    // The trace shows what the VM gets, masked by what the settings wrote.
    if (jni::Tracing())
        optionTraceTexts_.push_back(text::MaskedExpandedOption(written, jni::FromThreadAnsi(option.c_str())));
    options.push_back(std::move(option));
}

void VmSession::AddOption(const std::wstring& written) {
    std::wstring expanded = written;
    base::ExpandEnvironmentText(expanded);
    base::AnsiText option = base::ToThreadAnsi(expanded);
    // Such text is no path that a short name could stand for; the default
    // character names no file and separates nothing.
    if (!option.exact && jni::Tracing()) {
        jni::Trace({"VM option \"", text::MaskedExpandedOption(written, expanded),
                    "\": characters outside the ANSI code page go as its default character"});
    }
    Append(written, std::move(option.text));
}

bool VmSession::AddPathOption(const std::wstring& written, const std::wstring& asWritten, bool required) {
    std::wstring expanded = written;
    base::ExpandEnvironmentText(expanded);
    const size_t name = expanded.find(L'=') + 1;
    base::AnsiPaths paths = base::PathsToThreadAnsi(expanded, name);
    if (!paths.unpassable.empty()) {
        if (jni::Tracing()) {
            // A value that hides a secret shows none of its paths either.
            const bool hidden = text::MaskedExpandedOption(asWritten, expanded) != expanded;
            jni::Trace({"VM option \"", expanded.substr(0, name), "\": \"", hidden ? L"***" : paths.unpassable.c_str(),
                        "\" has a name outside the ANSI code page and no short name (error ",
                        text::DecimalText(paths.error), required ? "): the start stops" : "): left out"});
        }
        if (required) jni::ReportMessage(kMsgPathNotPassable, {paths.unpassable});
        return false;
    }
    Append(asWritten, std::move(paths.text));
    return true;
}

std::wstring JniFailureReason(jint code) {
    if (code < JNI_EINVAL || code > JNI_ERR) return {};
    // 225 "unbekannt" for -1 up to 230 for -6.
    return ui::LoadMessageText(kMsgReasonUnknown - 1 - code);
}

jint VmSession::Create() {
    jni::VmInitArguments arguments(options);
    for (jint i = 0; jni::Tracing() && i < arguments.Get()->nOptions; ++i) {
        const size_t index = static_cast<size_t>(i);
        // The hooks that follow the options are the launcher's own.
        const std::wstring text =
            index < optionTraceTexts_.size()
                ? optionTraceTexts_[index]
                : text::MaskedOption(jni::FromThreadAnsi(arguments.Get()->options[i].optionString));
        jni::Trace({"VM option \"", text, "\""});
    }
    const jint result = createVm_(&vm_, reinterpret_cast<void**>(&env_), arguments.Get());
    if (jni::Tracing())
        jni::Trace({"JNI_CreateJavaVM: ", text::DecimalText(result), result == JNI_OK ? " (ok)" : " (failed)"});
    return result;
}

bool VmSession::CreateJavaVm() {
    jint result = Create();
    if (result != JNI_OK && optionalOptions > 0 && optionalOptions <= options.size()) {
        if (jni::Tracing()) jni::Trace({"class data sharing: the VM refused its options; created again without them"});
        options.resize(options.size() - optionalOptions);
        if (optionTraceTexts_.size() > options.size()) optionTraceTexts_.resize(options.size());
        optionalOptions = 0;
        jni::SetVmEndAction(nullptr);
        result = Create();
    }
    if (result == JNI_OK) return true;
    vm_ = nullptr;
    env_ = nullptr;
    jni::ReportMessage(kMsgJniError, {ui::LoadMessageText(kMsgCannotCreateVm), JniFailureReason(result)});
    return false;
}

void VmSession::DestroyJavaVm() {
    if (!vm_) return;
    vm_->DestroyJavaVM();
    vm_ = nullptr;
    env_ = nullptr;
    // The VM has written what it writes at its end.
    jni::RunVmEndAction();
}

}  // namespace tavo::jvm
