#include "launcher/jre_path_writeback.h"

#include "config/settings_file.h"
#include "config/settings_paths.h"

void WriteBackJrePath(const LauncherSettings& settings, const std::wstring& folder) {
    std::wstring mainPath;
    if (!MainSettingsPath(mainPath)) return;
    const auto write = [&](const std::wstring& path) {
        SettingsFile(path).WriteString(kRuntimeSection, L"JRE Path", folder);
    };
    if (settings.serviceMode) {
        write(mainPath);
        std::wstring pairPath;
        if (!settings.pairProduct.empty() && PairSettingsPath(settings.pairProduct, pairPath)) write(pairPath);
        return;
    }
    std::wstring module;
    if (ModulePath(module)) write(UserSettingsPath(module, settings.productName, settings.productCode, true));
    if (!settings.pairProduct.empty()) {
        write(UserSettingsPath(settings.pairProduct, settings.productName, settings.productCode, true));
    }
}
