#include "launcher/picked_runtime_check.h"

#include "ui/string_table.h"
#include "launcher/pair_relaunch.h"
#include "runtime/candidate_trace.h"
#include "runtime/release_file.h"
#include "runtime/runtime_selection.h"
#include "runtime/version_requirement.h"
#include "text/trace_text.h"

PickRefusal PickedRuntimeCheck::Refusal(const std::wstring& home, const std::wstring& vmLibraryPath) const {
    JavaVersion version;
    if (ReadReleaseVersion(home, version) && !IsWithinVersionBounds(version, settings_)) {
        const std::wstring versionText = version.ToText();
        return {FormatMessageText(LoadMessageText(kMsgPickedVersionOutside),
                                  {versionText, VersionRequirementText(settings_.minimumVersion,
                                                                       settings_.maximumVersion)}),
                JoinTracePieces({"version ", versionText, ": ", outcome::kOutsideBounds})};
    }
    if (!HostsOf(vmLibraryPath, settings_.pairProduct).self) {
        return {LoadMessageText(kMsgPickedOtherProcessor),
                L"refused: neither this executable nor its pair can load it"};
    }
    return {};
}
