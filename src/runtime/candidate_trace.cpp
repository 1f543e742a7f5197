#include "runtime/candidate_trace.h"

#include "base/start_trace.h"

namespace tavo::runtime {

namespace {
const char* VendorName(RuntimeVendor vendor) {
    switch (vendor) {
        case RuntimeVendor::JavaSoft: return "JavaSoft";
        case RuntimeVendor::JRockit: return "JRockit";
        case RuntimeVendor::Ibm: return "IBM";
    }
    return "";
}
}  // namespace

std::wstring RegistrySource(base::RegistryRoot root, const std::wstring& keyPath, base::RegistryView view) {
    return base::RootName(root) + keyPath + (view == base::RegistryView::Bits64 ? L" (64-bit view)" : L" (own view)");
}

void TraceCandidate(const std::wstring& source, const char* sourceNote, const std::wstring& folder,
                    const text::JavaVersion& version, RuntimeKind kind, RuntimeVendor vendor, const char* outcome) {
    jni::Trace({"runtime candidate ", source, sourceNote, ": folder \"", folder, "\", version ", version.ToText(), ", ",
                kind == RuntimeKind::Jdk ? "JDK" : "JRE", ", vendor ", VendorName(vendor), ": ", outcome});
}

}  // namespace tavo::runtime
