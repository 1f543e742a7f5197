#include "jvm/vm_options.h"

#include "config/application_settings.h"
#include "config/layered_settings.h"
#include "jvm/class_archive.h"
#include "jvm/class_path.h"
#include "jvm/machine_memory.h"
#include "jvm/vm_session.h"
#include "text/jvm/memory_options.h"
#include "text/jvm/vm_parameters.h"
#include "ui/error_report.h"

namespace tavo::jvm {

void AddVmParameter(std::wstring token, std::vector<std::wstring>& list, std::uint32_t& stackSize) {
    text::RemoveQuotes(token);
    // An empty option (a blank at the start, as a value from a "+" section
    // has, or a bare "") is one that no VM accepts.
    if (token.empty()) return;
    if (text::IsMemoryFractionOption(token)) token = ComputeMemoryOption(token);
    if (token.compare(0, 4, L"-Xss") == 0) stackSize = text::ParseStackSize(token.substr(4));
    list.push_back(std::move(token));
}

OptionAssembly AssembleVmOptions(config::LayeredSettings& reader, const std::wstring& executable, VmSession& vm,
                                 std::vector<std::wstring>& arguments, config::JavaOutputFiles& outputFiles,
                                 ClassArchive& archive, const ClassArchiveRequest& request) {
    const config::ClassPathSettings classPathSettings = config::ReadClassPathSettings(reader);
    std::wstring classPath = AssembleClassPath(classPathSettings, executable);
    if (classPath.empty()) {
        jni::ReportMessage(kMsgNoClassPath);
        return OptionAssembly::Incomplete;
    }
    // The trace masks the class path by the value as written, as it masks
    // the other options: a secret's expansion shows as "***".
    if (!vm.AddPathOption(L"-Djava.class.path=" + classPath, L"-Djava.class.path=" + classPathSettings.classPath,
                          true)) {
        return OptionAssembly::Stopped;
    }
    std::vector<std::wstring> parameters;
    for (std::wstring& parameter : text::SplitVmParameters(config::ReadVmParameters(reader))) {
        AddVmParameter(std::move(parameter), parameters, vm.javaThreadStackSize);
    }
    for (const std::wstring& parameter : parameters) vm.AddOption(parameter);
    archive.AddOptions(vm, request, classPath, parameters);

    outputFiles = config::ReadJavaOutputFiles(reader);
    for (std::wstring& token : config::ReadCommandTokens(reader)) arguments.push_back(std::move(token));
    return OptionAssembly::Complete;
}

}  // namespace tavo::jvm
