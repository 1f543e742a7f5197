#include "runtime/vendor_keys.h"

#include "text/paths/path_rules.h"

namespace tavo::runtime {

const VendorKey kVendorKeys[7] = {
    {L"Software\\JavaSoft\\JDK\\", RuntimeKind::Jdk, RuntimeVendor::JavaSoft, false, false},
    {L"Software\\JavaSoft\\JRE\\", RuntimeKind::Jre, RuntimeVendor::JavaSoft, false, false},
    {L"Software\\JavaSoft\\Java Development Kit\\", RuntimeKind::Jdk, RuntimeVendor::JavaSoft, true, false},
    {L"Software\\JavaSoft\\Java Runtime Environment\\", RuntimeKind::Jre, RuntimeVendor::JavaSoft, false, true},
    {L"Software\\JRockit\\Java Runtime Environment\\", RuntimeKind::Jre, RuntimeVendor::JRockit, false, false},
    {L"Software\\JRockit\\Java Development Kit\\", RuntimeKind::Jdk, RuntimeVendor::JRockit, true, false},
    {L"Software\\IBM\\Java2 Runtime Environment\\", RuntimeKind::Jre, RuntimeVendor::Ibm, false, false},
};

bool IsKindWanted(RuntimeKind kind, const config::LauncherSettings& settings) {
    return kind == RuntimeKind::Jdk ? settings.jdkSource : settings.jreSource;
}

namespace {

bool IsVendorSearched(RuntimeVendor vendor, const config::LauncherSettings& settings) {
    switch (vendor) {
        case RuntimeVendor::JavaSoft: return settings.searchSun || settings.favourSun;
        case RuntimeVendor::JRockit: return settings.searchJrockit || settings.favourJrockit;
        case RuntimeVendor::Ibm: return settings.searchIbm || settings.favourIbm;
    }
    return false;
}

bool IsVendorFavoured(RuntimeVendor vendor, const config::LauncherSettings& settings) {
    switch (vendor) {
        case RuntimeVendor::JavaSoft: return settings.favourSun;
        case RuntimeVendor::JRockit: return settings.favourJrockit;
        case RuntimeVendor::Ibm: return settings.favourIbm;
    }
    return false;
}

}  // namespace

bool IsVendorKeyVisited(const VendorKey& key, const config::LauncherSettings& settings) {
    return (settings.favourSource || IsKindWanted(key.kind, settings)) &&
           IsVendorSearched(key.vendor, settings);
}

bool IsVendorKeyFavoured(const VendorKey& key, const config::LauncherSettings& settings) {
    return IsKindWanted(key.kind, settings) && IsVendorFavoured(key.vendor, settings);
}

config::JvmType ProbeTypeOf(const VendorKey& key, config::JvmType jvmType) {
    return key.clientFirstProbe && jvmType == config::JvmType::FavorServer ? config::JvmType::Default : jvmType;
}

std::wstring RuntimeFolderOf(const VendorKey& key, const std::wstring& javaHome) {
    std::wstring folder = text::WithTrailingBackslash(javaHome);
    if (key.jreSubfolder) folder += L"jre\\";
    return folder;
}

}  // namespace tavo::runtime
