#include "splash/splash_screen.h"

#include "config/launcher_settings.h"
#include "config/settings_file.h"
#include "config/settings_paths.h"
#include "launcher/launcher_app.h"

bool StartSplashScreen(LauncherApp& app) {
    std::wstring path;
    if (!MainSettingsPath(path)) return false;
    app.settings.splashImage = SettingsFile(path).GetString(kDisplaySection, L"Splash Screen");
    return app.settings.splashImage.empty();
}
