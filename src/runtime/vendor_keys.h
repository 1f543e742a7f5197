// The registry keys under which the runtime vendors list their installations,
// and which of them a search visits and favours.
#pragma once

#include "config/launcher_settings.h"

#include <string>

namespace tavo::runtime {

enum class RuntimeKind : unsigned char { Jdk, Jre };
enum class RuntimeVendor : unsigned char { JavaSoft, JRockit, Ibm };

struct VendorKey {
    const wchar_t* path;  // below HKEY_LOCAL_MACHINE, ending in a backslash
    RuntimeKind kind;
    RuntimeVendor vendor;
    bool jreSubfolder;     // the runtime lies in the "jre\" folder of "JavaHome"
    bool clientFirstProbe;  // probed with Default when the settings favour the server VM
};

// The vendor keys in the order of the search.
extern const VendorKey kVendorKeys[7];

// Whether "JVM Source" wants the kind.
[[nodiscard]] bool IsKindWanted(RuntimeKind kind, const config::LauncherSettings& settings);
// Whether the settings' kind and vendor flags let the search visit the key.
[[nodiscard]] bool IsVendorKeyVisited(const VendorKey& key, const config::LauncherSettings& settings);
// Whether the entries of the key rank as favoured.
[[nodiscard]] bool IsVendorKeyFavoured(const VendorKey& key, const config::LauncherSettings& settings);
// The VM type with which the key's runtimes are probed.
config::JvmType ProbeTypeOf(const VendorKey& key, config::JvmType jvmType);
// The runtime folder of a "JavaHome" value, ending in a backslash.
std::wstring RuntimeFolderOf(const VendorKey& key, const std::wstring& javaHome);

}  // namespace tavo::runtime
