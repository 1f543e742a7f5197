#include "launcher/picked_runtime_check.h"

#include "ui/string_table.h"
#include "launcher/pair_relaunch.h"
#include "runtime/release_file.h"
#include "runtime/runtime_selection.h"
#include "runtime/version_requirement.h"

namespace tavo::launcher {

std::wstring PickedRuntimeCheck::Refusal(const std::wstring& home, const std::wstring& vmLibraryPath) const {
    text::JavaVersion version;
    if (runtime::ReadReleaseVersion(home, version) && !runtime::IsWithinVersionBounds(version, settings_)) {
        return text::FormatMessageText(
            ui::LoadMessageText(kMsgPickedVersionOutside),
            {version.ToText(), runtime::VersionRequirementText(settings_.minimumVersion, settings_.maximumVersion)});
    }
    if (!HostsOf(vmLibraryPath, settings_.pairProduct).self) return ui::LoadMessageText(kMsgPickedOtherProcessor);
    return std::wstring();
}

}  // namespace tavo::launcher
