// Every start-up settings value, read once by ReadLauncherSettings.
#pragma once

#include "text/runtime/java_version.h"

#include <memory>
#include <string>
#include <vector>

namespace tavo::config {

enum class JvmType { Default, Server, FavorServer };

struct LauncherSettings {
    std::wstring productName, productCode;
    text::JavaVersion minimumVersion, maximumVersion;
    bool serviceMode = false;
    // "Single Instance" is exactly "yes".
    bool singleInstance = false;
    std::vector<std::wstring> preferredVersions;
    std::wstring jrePath;
    JvmType jvmType = JvmType::Default;
    bool jdkSource = false, jreSource = false, favourSource = true;
    bool searchSun = true, favourSun = true;
    bool searchJrockit = false, favourJrockit = false, searchIbm = false, favourIbm = false;
    // "Search Modern Runtimes": also the keys of today's vendors and JAVA_HOME.
    bool searchModernRuntimes = false;
    // "Class Data Sharing" is exactly "yes": the per-user class archive.
    bool classDataSharing = false;
    // "Download URL" when it is a web address; empty: the runtime dialog's own link.
    std::wstring downloadUrl;
    // "Main Class" as written, and with every '.' turned into '/'.
    std::wstring mainClassAsWritten, mainClass;
    bool failureCheck = false, overrideWorkingDir = false, pairReturnCode = false;
    std::wstring systemPath, libraryPath, pairProduct;
};

// A VM that admits IBM runtimes keeps every thread attached that the launcher
// attached to it, the Java thread and the hand-over workers alike.
[[nodiscard]] inline bool KeepsThreadsAttached(const LauncherSettings& settings) {
    return settings.searchIbm || settings.favourIbm;
}
class LayeredSettings;

// Fills the settings from the main settings file's reader and the per-user
// settings file of the executable; false when "Main Class" is empty (message
// 210 shown).
[[nodiscard]] bool ReadLauncherSettings(LayeredSettings& reader, const std::wstring& executable,
                                        LauncherSettings& settings);

// Section names of the settings file.
inline constexpr const wchar_t* kProductSection = L"Product Information";
inline constexpr const wchar_t* kRuntimeSection = L"Java Runtime Environment";
inline constexpr const wchar_t* kApplicationSection = L"Application";
inline constexpr const wchar_t* kClassPathSection = L"Class Path";
inline constexpr const wchar_t* kDisplaySection = L"Display";

}  // namespace tavo::config
