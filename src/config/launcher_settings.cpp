#include "config/launcher_settings.h"

#include "base/file_search.h"
#include "base/start_trace.h"
#include "config/layered_settings.h"
#include "config/setting_words.h"
#include "config/settings_paths.h"
#include "text/paths/path_rules.h"
#include "text/settings/setting_values.h"
#include "ui/error_report.h"

#include <algorithm>

#include <windows.h>

namespace tavo::config {

namespace {
JvmType ParseJvmType(const std::wstring& value) {
    if (value == L"server") return JvmType::Server;
    if (value == L"favor_server") return JvmType::FavorServer;
    TraceIgnoredSetting(L"JVM Type", value, "'server' or 'favor_server'");
    return JvmType::Default;
}

void ApplyJvmSource(const std::wstring& value, LauncherSettings& settings) {
    struct Row { const wchar_t* value; bool jdk, jre, favour; };
    static const Row rows[] = {
        {L"favor_JDK", true, false, true}, {L"favor_JRE", false, true, true},
        {L"only_JDK", true, false, false}, {L"only_JRE", false, true, false},
    };
    if (value.empty()) {
        settings.jdkSource = settings.jreSource = settings.favourSource = true;
        return;
    }
    settings.jdkSource = settings.jreSource = settings.favourSource = false;
    for (const Row& row : rows) {
        if (value == row.value) {
            settings.jdkSource = row.jdk;
            settings.jreSource = row.jre;
            settings.favourSource = row.favour;
            return;
        }
    }
    TraceIgnoredSetting(L"JVM Source", value, "'favor_JDK', 'favor_JRE', 'only_JDK' or 'only_JRE'");
}

void ApplyVmProvider(const std::wstring& value, LauncherSettings& settings) {
    struct Row { const wchar_t* value; bool searchJrockit, favourJrockit, searchSun, favourSun, searchIbm, favourIbm; };
    static const Row rows[] = {
        {L"jrockit", true, true, false, false, false, false},
        {L"ibm", false, false, false, false, true, true},
        {L"favor_sun", true, false, true, true, true, false},
        {L"favor_jrockit", true, true, true, false, true, false},
        {L"favor_ibm", true, false, true, false, true, true},
        {L"any", true, false, true, false, true, false},
    };
    if (value.empty()) return;
    for (const Row& row : rows) {
        if (text::EqualsIgnoringCase(value, row.value)) {
            settings.searchJrockit = row.searchJrockit;
            settings.favourJrockit = row.favourJrockit;
            settings.searchSun = row.searchSun;
            settings.favourSun = row.favourSun;
            settings.searchIbm = row.searchIbm;
            settings.favourIbm = row.favourIbm;
            return;
        }
    }
}

// A setting that is on when it says "yes" in any letter case.
bool ReadYes(LayeredSettings& reader, const wchar_t* section, const wchar_t* key) {
    return IsYesSetting(key, reader.GetString(section, key));
}

// A setting that is on when it is exactly the word.
bool ReadWord(LayeredSettings& reader, const wchar_t* section, const wchar_t* key, const wchar_t* word) {
    return IsExactWord(key, reader.GetString(section, key), word);
}

// Whether a settings file exists, with its trace line; what names the file.
bool SettingsFileExists(const char* what, const std::wstring& path) {
    const bool exists = base::PathExists(path);
    if (jni::Tracing()) jni::Trace({what, " \"", path, exists ? "\": exists" : "\": missing"});
    return exists;
}

std::wstring ReadJrePath(LayeredSettings& reader, const LauncherSettings& settings, const std::wstring& module) {
    if (!settings.serviceMode) {
        const std::wstring userPath = UserSettingsPath(module, settings.productName, settings.productCode, false);
        if (SettingsFileExists("per-user settings file", userPath)) {
            return SettingsFile(userPath).GetString(kRuntimeSection, L"JRE Path");
        }
    }
    return reader.GetString(kRuntimeSection, L"JRE Path");
}

// The console twin and the GUI launcher of one name share their settings
// file and so its one "Pair Product": each starts the pair of its own kind
// when that file is there (Tool64.com for Tool.com, Tool64.exe for
// Tool.exe), else the pair as written.
std::wstring PairOfOwnKind(const std::wstring& pairProduct, const std::wstring& module) {
    const std::wstring ownKind = text::PairOfOwnKindPath(pairProduct, module);
    if (ownKind.empty() || !base::FileExists(ownKind)) return pairProduct;
    if (jni::Tracing()) jni::Trace({"pair product of this kind: \"", ownKind, "\""});
    return ownKind;
}

}  // namespace

bool ReadLauncherSettings(LayeredSettings& reader, const std::wstring& module, LauncherSettings& settings) {
    if (jni::Tracing()) SettingsFileExists("settings file", reader.Path());
    // Settings values may name files beside the executable as
    // %TAVO_EXE_DIR%\..., whatever the current directory is; the VM and every
    // process the application starts inherit the variable.
    SetEnvironmentVariableW(L"TAVO_EXE_DIR", module.substr(0, module.rfind(L'\\')).c_str());

    settings.productCode = reader.FileString(kProductSection, L"Product Code");
    settings.productName = reader.FileString(kProductSection, L"Product Name");

    const std::wstring minimum = reader.GetString(kRuntimeSection, L"Minimum Version");
    if (minimum == L"any") {
        settings.minimumVersion = text::JavaVersion();
    } else {
        settings.minimumVersion.Parse(minimum, 0);
    }
    const std::wstring maximum = reader.GetString(kRuntimeSection, L"Maximum Version");
    if (maximum == L"any") {
        settings.maximumVersion = text::JavaVersion(text::kVersionPartAny, text::kVersionPartAny, text::kVersionPartAny,
                                                    text::kVersionPartAny);
    } else {
        settings.maximumVersion.Parse(maximum, text::kVersionPartAny);
    }
    settings.serviceMode = ReadWord(reader, kApplicationSection, L"Application Type", L"service");
    settings.singleInstance = ReadWord(reader, kApplicationSection, L"Single Instance", L"yes");
    settings.preferredVersions = text::SplitList(reader.GetString(kRuntimeSection, L"Preferred versions"), L';');
    settings.jrePath = ReadJrePath(reader, settings, module);
    settings.jvmType = ParseJvmType(reader.GetString(kRuntimeSection, L"JVM Type"));
    ApplyJvmSource(reader.GetString(kRuntimeSection, L"JVM Source"), settings);
    ApplyVmProvider(reader.GetString(kRuntimeSection, L"VM Provider"), settings);
    settings.searchModernRuntimes = ReadYes(reader, kRuntimeSection, L"Search Modern Runtimes");
    settings.classDataSharing = ReadWord(reader, kRuntimeSection, L"Class Data Sharing", L"yes");
    const std::wstring downloadUrl = reader.GetString(kRuntimeSection, L"Download URL");
    if (text::IsWebAddress(downloadUrl)) settings.downloadUrl = downloadUrl;

    const std::wstring mainClass = reader.GetString(kRuntimeSection, L"Main Class");
    if (mainClass.empty()) {
        jni::ReportMessage(kMsgNoMainClass);
        return false;
    }
    settings.mainClassAsWritten = mainClass;
    settings.mainClass = mainClass;
    std::replace(settings.mainClass.begin(), settings.mainClass.end(), L'.', L'/');

    settings.failureCheck = ReadYes(reader, kApplicationSection, L"Failure Check");
    settings.overrideWorkingDir = ReadYes(reader, kApplicationSection, L"Override WorkingDir");
    settings.systemPath = reader.GetString(kRuntimeSection, L"System Path");
    settings.libraryPath = reader.GetString(kRuntimeSection, L"Library Path");
    // A relative pair lies beside the executable, wherever the start came
    // from. A name without a period (Tool64) takes the executable's own
    // extension, unless a file of that very name exists: Tool.exe and its
    // console twin Tool.com, which share one settings file, each start the
    // pair of their own kind.
    const std::wstring pairProduct = reader.GetString(kApplicationSection, L"Pair Product");
    if (!pairProduct.empty()) {
        settings.pairProduct = text::ResolveAgainstFolder(text::FolderOf(module), pairProduct);
        if (pairProduct.find(L'.') == std::wstring::npos && !base::PathExists(settings.pairProduct)) {
            settings.pairProduct.append(module, module.rfind(L'.'), std::wstring::npos);
        } else {
            settings.pairProduct = PairOfOwnKind(settings.pairProduct, module);
        }
    }
    settings.pairReturnCode = ReadYes(reader, kApplicationSection, L"Pair Return Code");
    return true;
}

}  // namespace tavo::config
