#include "config/launcher_settings.h"

#include "base/file_search.h"
#include "base/start_trace.h"
#include "config/layered_settings.h"
#include "config/setting_words.h"
#include "config/settings_paths.h"
#include "text/path_rules.h"
#include "text/setting_values.h"
#include "ui/error_report.h"

#include <algorithm>

namespace {
JvmType ParseJvmType(const std::wstring& value) {
    if (value == L"server") return JvmType::Server;
    if (value == L"favor_server") return JvmType::FavorServer;
    TraceIgnoredSetting(L"JVM Type", value, L"'server' or 'favor_server'");
    return JvmType::Default;
}

void ApplyJvmSource(const std::wstring& value, LauncherSettings& s) {
    struct Row { const wchar_t* value; bool jdk, jre, favour; };
    static const Row rows[] = {
        {L"favor_JDK", true, false, true}, {L"favor_JRE", false, true, true},
        {L"only_JDK", true, false, false}, {L"only_JRE", false, true, false},
    };
    if (value.empty()) {
        s.jdkSource = s.jreSource = s.favourSource = true;
        return;
    }
    s.jdkSource = s.jreSource = s.favourSource = false;
    for (const Row& row : rows) {
        if (value == row.value) {
            s.jdkSource = row.jdk;
            s.jreSource = row.jre;
            s.favourSource = row.favour;
            return;
        }
    }
    TraceIgnoredSetting(L"JVM Source", value, L"'favor_JDK', 'favor_JRE', 'only_JDK' or 'only_JRE'");
}

void ApplyVmProvider(const std::wstring& value, LauncherSettings& s) {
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
        if (EqualsIgnoringCase(value, row.value)) {
            s.searchJrockit = row.searchJrockit;
            s.favourJrockit = row.favourJrockit;
            s.searchSun = row.searchSun;
            s.favourSun = row.favourSun;
            s.searchIbm = row.searchIbm;
            s.favourIbm = row.favourIbm;
            return;
        }
    }
}

std::wstring ReadJrePath(LayeredSettings& reader, const LauncherSettings& s, const std::wstring& module) {
    if (!s.serviceMode) {
        const std::wstring userPath = UserSettingsPath(module, s.productName, s.productCode, false);
        const bool exists = PathExists(userPath);
        if (Tracing()) Trace({"per-user settings file \"", userPath, exists ? "\": exists" : "\": missing"});
        if (exists) return SettingsFile(userPath).GetString(kRuntimeSection, L"JRE Path");
    }
    return reader.GetString(kRuntimeSection, L"JRE Path");
}
}  // namespace

bool ReadLauncherSettings(LauncherSettings& s) {
    std::unique_ptr<LayeredSettings> reader;
    return ReadLauncherSettings(s, reader);
}

bool ReadLauncherSettings(LauncherSettings& s, std::unique_ptr<LayeredSettings>& kept) {
    std::wstring module, path;
    if (!ModulePath(module) || !SiblingIniPath(module, path)) return false;
    if (Tracing()) Trace({"settings file \"", path, PathExists(path) ? "\": exists" : "\": missing"});

    if (!kept) kept = std::make_unique<LayeredSettings>(path, kBuiltInSettingsText);
    LayeredSettings& reader = *kept;
    s.productCode = reader.FileString(kProductSection, L"Product Code");
    s.productName = reader.FileString(kProductSection, L"Product Name");

    const std::wstring minimum = reader.GetString(kRuntimeSection, L"Minimum Version");
    if (minimum == L"any") {
        s.minimumVersion = JavaVersion();
    } else {
        s.minimumVersion.Parse(minimum, 0);
    }
    const std::wstring maximum = reader.GetString(kRuntimeSection, L"Maximum Version");
    if (maximum == L"any") {
        s.maximumVersion = JavaVersion(kVersionPartAny, kVersionPartAny, kVersionPartAny, kVersionPartAny);
    } else {
        s.maximumVersion.Parse(maximum, kVersionPartAny);
    }
    s.serviceMode = IsExactWord(L"Application Type", reader.GetString(kApplicationSection, L"Application Type"),
                                L"service");
    s.singleInstance = IsExactWord(L"Single Instance", reader.GetString(kApplicationSection, L"Single Instance"),
                                   L"yes");
    s.preferredVersions = SplitList(reader.GetString(kRuntimeSection, L"Preferred versions"), L';');
    s.jrePath = ReadJrePath(reader, s, module);
    s.jvmType = ParseJvmType(reader.GetString(kRuntimeSection, L"JVM Type"));
    ApplyJvmSource(reader.GetString(kRuntimeSection, L"JVM Source"), s);
    ApplyVmProvider(reader.GetString(kRuntimeSection, L"VM Provider"), s);
    s.searchModernRuntimes =
        IsYesSetting(L"Search Modern Runtimes", reader.GetString(kRuntimeSection, L"Search Modern Runtimes"));
    const std::wstring downloadUrl = reader.GetString(kRuntimeSection, L"Download URL");
    if (IsWebAddress(downloadUrl)) s.downloadUrl = downloadUrl;

    const std::wstring mainClass = reader.GetString(kRuntimeSection, L"Main Class");
    if (mainClass.empty()) {
        ReportMessage(kMsgNoMainClass);
        return false;
    }
    s.mainClassAsWritten = mainClass;
    s.mainClass = mainClass;
    std::replace(s.mainClass.begin(), s.mainClass.end(), L'.', L'/');

    s.failureCheck = IsYesSetting(L"Failure Check", reader.GetString(kApplicationSection, L"Failure Check"));
    s.overrideWorkingDir =
        IsYesSetting(L"Override WorkingDir", reader.GetString(kApplicationSection, L"Override WorkingDir"));
    s.systemPath = reader.GetString(kRuntimeSection, L"System Path");
    s.libraryPath = reader.GetString(kRuntimeSection, L"Library Path");
    // A relative pair lies beside the executable, wherever the start came from.
    const std::wstring pairProduct = reader.GetString(kApplicationSection, L"Pair Product");
    if (!pairProduct.empty()) s.pairProduct = ResolveAgainstFolder(FolderOf(module), pairProduct);
    s.pairReturnCode = IsYesSetting(L"Pair Return Code", reader.GetString(kApplicationSection, L"Pair Return Code"));
    return true;
}
