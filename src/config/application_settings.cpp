#include "config/application_settings.h"

#include "base/environment_text.h"
#include "config/launcher_settings.h"
#include "config/layered_settings.h"
#include "config/setting_words.h"
#include "text/launcher/command_line.h"
#include "text/settings/setting_values.h"

namespace tavo::config {

namespace {

// A file name setting with its environment references expanded.
std::wstring ExpandedFileName(std::wstring name) {
    if (!name.empty()) base::ExpandEnvironmentText(name);
    return name;
}

// "Splash Screen" is used as written, unless it starts with exactly
// %TAVO_EXE_DIR%, the executable's folder: then it is expanded as the other
// file names are.
std::wstring SplashPicture(std::wstring name) {
    if (name.compare(0, 14, L"%TAVO_EXE_DIR%") == 0) base::ExpandEnvironmentText(name);
    return name;
}

}  // namespace

SplashSettings ReadSplashSettings(SettingsFile& file) {
    SplashSettings splash;
    splash.image = SplashPicture(file.FileString(kDisplaySection, L"Splash Screen"));
    const wchar_t* const shadow = L"Splash Screen Shadow";
    splash.shadow = IsExactWord(shadow, file.FileString(kDisplaySection, shadow), L"true");
    const wchar_t* const preferRuntime = L"Preffer Native Splash Screen";
    splash.preferRuntimeLibrary = IsYesSetting(preferRuntime, file.FileString(kDisplaySection, preferRuntime));
    return splash;
}

ClassPathSettings ReadClassPathSettings(LayeredSettings& reader) {
    ClassPathSettings classPath;
    classPath.classPath = reader.GetString(kClassPathSection, L"Class Path");
    classPath.embeddedJar = IsYesSetting(L"Embedded Jar", reader.GetString(kApplicationSection, L"Embedded Jar"));
    return classPath;
}

std::wstring ReadVmParameters(LayeredSettings& reader) {
    return reader.GetString(kRuntimeSection, L"Virtual Machine Parameters");
}

JavaOutputFiles ReadJavaOutputFiles(LayeredSettings& reader) {
    JavaOutputFiles files;
    files.output = ExpandedFileName(reader.GetString(kApplicationSection, L"Output File"));
    files.appendOutput = IsExactWord(L"Output Append", reader.GetString(kApplicationSection, L"Output Append"), L"yes");
    files.error = ExpandedFileName(reader.GetString(kApplicationSection, L"Error File"));
    files.appendError = IsExactWord(L"Error Append", reader.GetString(kApplicationSection, L"Error Append"), L"yes");
    return files;
}

std::vector<std::wstring> ReadCommandTokens(LayeredSettings& reader) {
    std::wstring text = reader.GetString(kApplicationSection, L"Cmd");
    std::vector<std::wstring> tokens;
    if (text.empty()) return tokens;
    base::ExpandEnvironmentText(text);
    for (std::wstring& token : text::SplitArguments(text)) {
        if (!token.empty()) tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace tavo::config
