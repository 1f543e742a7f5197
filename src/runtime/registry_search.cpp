#include "runtime/registry_search.h"

#include "base/start_trace.h"
#include "runtime/candidate_trace.h"
#include "runtime/modern_runtimes.h"
#include "runtime/vm_library.h"

namespace tavo::runtime {

void CollectFromRegistryKey(const VendorKey& key, const config::LauncherSettings& settings, base::RegistryView view,
                            std::vector<JavaRuntime>& runtimes) {
    base::UniqueKey vendorKey;
    const std::vector<std::wstring> names =
        base::ReadSearchedKey(base::RegistryRoot::Machine, key.path, view, vendorKey);

    const config::JvmType probeType = ProbeTypeOf(key, settings.jvmType);
    const bool favoured = IsVendorKeyFavoured(key, settings);
    for (const std::wstring& name : names) {
        JavaRuntime runtime;
        runtime.version.Parse(name, 0);
        const char* outcome = BoundsRefusal(runtime.version);
        std::wstring javaHome;
        if (IsWithinVersionBounds(runtime.version, settings)) {
            base::UniqueKey versionKey = base::OpenRegistryKey(vendorKey.Get(), name.c_str(), view);
            outcome = outcome::kNoFolder;
            if (versionKey && base::ReadStringValue(versionKey.Get(), L"JavaHome", javaHome)) {
                runtime.home = RuntimeFolderOf(key, javaHome);
                const VmLibrary library = FindVmLibrary(runtime.home, probeType);
                outcome = library.path.empty() ? outcome::kNoVmLibrary : outcome::kTaken;
                runtime.serverVm = library.serverVm;
                runtime.favoured = favoured;
                if (!library.path.empty()) runtimes.push_back(runtime);
            }
        }
        if (jni::Tracing()) {
            TraceCandidate(RegistrySource(base::RegistryRoot::Machine, key.path + name, view), "", runtime.home,
                           runtime.version, key.kind, key.vendor, outcome);
        }
    }
}

std::optional<JavaRuntime> SearchRegistryRuntimes(const config::LauncherSettings& settings, base::RegistryView view) {
    std::vector<JavaRuntime> runtimes;
    for (const VendorKey& key : kVendorKeys) {
        if (IsVendorKeyVisited(key, settings)) {
            CollectFromRegistryKey(key, settings, view, runtimes);
        } else if (jni::Tracing()) {
            jni::Trace({"registry key HKLM\\", key.path, " not read: \"JVM Source\" / \"VM Provider\""});
        }
    }
    if (settings.searchModernRuntimes) {
        CollectModernRuntimes(settings, view, runtimes);
    } else if (jni::Tracing()) {
        TraceUnreadModernKeys(view);
    }
    return SelectRuntime(std::move(runtimes), settings);
}

}  // namespace tavo::runtime
