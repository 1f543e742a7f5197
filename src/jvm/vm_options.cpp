#include "jvm/vm_options.h"

#include "config/layered_settings.h"
#include "jvm/ansi_text.h"
#include "jvm/class_path.h"
#include "base/environment_text.h"
#include "jvm/machine_memory.h"
#include "jvm/memory_options.h"
#include "jvm/vm_parameters.h"
#include "launcher/arguments.h"
#include "base/error_report.h"
#include "base/start_trace.h"
#include "base/trace_text.h"
#include "launcher/launcher_app.h"

namespace {

// A file name setting with its environment references expanded.
std::wstring ExpandedFileName(std::wstring name) {
    if (!name.empty()) ExpandEnvironmentText(name);
    return name;
}

// Output and error files of the Java streams; appending only for exactly "yes".
void ReadOutputSettings(LayeredSettings& reader, LauncherSettings& settings) {
    settings.outputFile = ExpandedFileName(reader.GetString(kApplicationSection, L"Output File"));
    settings.outputAppend = reader.GetString(kApplicationSection, L"Output Append") == L"yes";
    settings.errorFile = ExpandedFileName(reader.GetString(kApplicationSection, L"Error File"));
    settings.errorAppend = reader.GetString(kApplicationSection, L"Error Append") == L"yes";
}

// The "Cmd" tokens go after the arguments of the command line.
void AppendCommandArguments(LayeredSettings& reader, LauncherApp& app) {
    std::wstring& extra = app.settings.extraArguments;
    extra = reader.GetString(kApplicationSection, L"Cmd");
    if (extra.empty()) return;
    ExpandEnvironmentText(extra);
    for (std::wstring& token : SplitArguments(extra)) {
        if (!token.empty()) app.arguments.push_back(std::move(token));
    }
}

}  // namespace

void AddVmParameter(std::wstring token, std::vector<std::wstring>& list, std::uint32_t& stackSize) {
    RemoveQuotes(token);
    // An empty option (a blank at the start, as a value from a "+" section
    // has, or a bare "") is one that no VM accepts.
    if (token.empty()) return;
    if (IsMemoryFractionOption(token)) token = ComputeMemoryOption(token);
    if (token.compare(0, 4, L"-Xss") == 0) stackSize = ParseStackSize(token.substr(4));
    list.push_back(std::move(token));
}

void AddVmOption(LauncherApp& app, const std::wstring& written) {
    std::wstring expanded = written;
    ExpandEnvironmentText(expanded);
    std::string option = ToThreadAnsi(expanded);
    // The trace shows what the VM gets, masked by what the settings wrote.
    if (Tracing()) app.vmOptionTraceTexts.push_back(MaskedExpandedOption(written, FromThreadAnsi(option.c_str())));
    app.vmOptions.push_back(std::move(option));
}

bool AssembleVmOptions(LauncherApp& app) {
    LayeredSettings* const settings = app.MainSettings();
    if (!settings) return false;
    LayeredSettings& reader = *settings;

    std::wstring classPath = AssembleClassPath(reader);
    if (classPath.empty()) {
        ReportError(MessageOwner(), LoadMessageText(kMsgNoClassPath));
        return false;
    }
    std::vector<std::wstring> options{L"-Djava.class.path=" + classPath};
    for (std::wstring& parameter :
         SplitVmParameters(reader.GetString(kRuntimeSection, L"Virtual Machine Parameters"))) {
        AddVmParameter(std::move(parameter), options, app.javaThreadStackSize);
    }
    for (const std::wstring& option : options) AddVmOption(app, option);

    ReadOutputSettings(reader, app.settings);
    AppendCommandArguments(reader, app);
    return true;
}
