#include "instance/single_instance.h"

#include "config/layered_settings.h"
#include "config/settings_paths.h"
#include "launcher/launcher_app.h"

bool SetupSingleInstance(LauncherApp& app) {
    if (app.settings.serviceMode) return true;
    std::wstring path;
    if (!MainSettingsPath(path)) return false;
    LayeredSettings reader(path, kBuiltInSettingsText);
    // Without "Single Instance" = "yes" every start runs on its own. The
    // hand-over between instances is not available yet, so a start that asks
    // for it ends here.
    return reader.GetString(kApplicationSection, L"Single Instance") != L"yes";
}
