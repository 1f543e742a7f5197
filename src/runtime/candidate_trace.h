// The start-trace lines of the runtime search: every runtime it looked at
// and the rule that took or refused it.
#pragma once

#include "base/registry_keys.h"
#include "runtime/vendor_keys.h"
#include "text/runtime/java_version.h"

#include <string>

namespace tavo::runtime {

// Why the search took or refused a runtime.
namespace outcome {
inline constexpr const char* kTaken = "taken";
inline constexpr const char* kOutsideBounds = "refused: outside \"Minimum Version\" / \"Maximum Version\"";
inline constexpr const char* kVersionUnknown =
    "refused: no version (absent, or it does not parse) within \"Minimum Version\" / \"Maximum Version\"";
inline constexpr const char* kKindNotWanted = "refused: its kind is not wanted by \"JVM Source\"";
inline constexpr const char* kNoFolder = "refused: no folder given";
inline constexpr const char* kNoRuntime = "refused: neither the folder nor its jre\\ holds bin\\java.dll";
inline constexpr const char* kNoVmLibrary = "refused: no VM library for \"JVM Type\"";
inline constexpr const char* kOtherProcessor = "refused: its VM library is not for this pass's processor";
}  // namespace outcome

// "HKLM\<key path> (64-bit view)", "HKCU\<key path> (own view)" and so on.
std::wstring RegistrySource(base::RegistryRoot root, const std::wstring& keyPath, base::RegistryView view);

// The refusal by the bounds for the version: unknown or outside.
inline const char* BoundsRefusal(const text::JavaVersion& version) {
    return version.IsUnset() ? outcome::kVersionUnknown : outcome::kOutsideBounds;
}

// One line: source (with a note such as the pass, or ""), folder, version,
// kind, vendor and outcome.
void TraceCandidate(const std::wstring& source, const char* sourceNote, const std::wstring& folder,
                    const text::JavaVersion& version, RuntimeKind kind, RuntimeVendor vendor, const char* outcome);

}  // namespace tavo::runtime
