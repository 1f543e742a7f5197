#include "launcher/jre_path_writeback.h"

#include "config/settings_file.h"
#include "config/settings_paths.h"

void WriteBackJrePath(const LauncherSettings& settings, const std::wstring& folder, RuntimeHosts hosts) {
    std::wstring mainPath;
    if (!MainSettingsPath(mainPath)) return;
    const auto write = [&](const std::wstring& path) {
        SettingsFile(path).WriteString(kRuntimeSection, L"JRE Path", folder);
    };
    const bool pair = hosts.pair && !settings.pairProduct.empty();
    if (settings.serviceMode) {
        if (hosts.self) write(mainPath);
        std::wstring pairPath;
        if (pair && PairSettingsPath(settings.pairProduct, pairPath)) write(pairPath);
        return;
    }
    std::wstring module;
    if (hosts.self && ModulePath(module)) {
        write(UserSettingsPath(module, settings.productName, settings.productCode, true));
    }
    if (pair) write(UserSettingsPath(settings.pairProduct, settings.productName, settings.productCode, true));
}
