// Whether the runtime a user picks in the runtime dialog can serve this
// product: its version within the bounds, and an executable of the product
// that can start it.
#pragma once

#include "config/launcher_settings.h"
#include "runtime/runtime_dialog.h"

namespace tavo::launcher {

class PickedRuntimeCheck final : public runtime::RuntimePickCheck {
public:
    explicit PickedRuntimeCheck(const config::LauncherSettings& settings) : settings_(settings) {}

    // A version that the runtime's release file names outside "Minimum
    // Version" / "Maximum Version" (a runtime without a readable version is
    // taken), or a VM library that neither this executable nor its pair can
    // start.
    std::wstring Refusal(const std::wstring& home, const std::wstring& vmLibraryPath) const override;

private:
    const config::LauncherSettings& settings_;
};

}  // namespace tavo::launcher
