#include "launcher/picked_runtime_check.h"

#include "ui/string_table.h"
#include "launcher/pair_relaunch.h"
#include "runtime/release_file.h"
#include "runtime/runtime_selection.h"
#include "runtime/version_requirement.h"

std::wstring PickedRuntimeCheck::Refusal(const std::wstring& home, const std::wstring& vmLibraryPath) const {
    JavaVersion version;
    if (ReadReleaseVersion(home, version) && !IsWithinVersionBounds(version, settings_)) {
        return FormatMessageText(
            LoadMessageText(kMsgPickedVersionOutside),
            {version.ToText(), VersionRequirementText(settings_.minimumVersion, settings_.maximumVersion)});
    }
    if (!HostsOf(vmLibraryPath, settings_.pairProduct).self) return LoadMessageText(kMsgPickedOtherProcessor);
    return std::wstring();
}
