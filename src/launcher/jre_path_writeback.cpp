#include "launcher/jre_path_writeback.h"

#include "config/settings_file.h"
#include "config/settings_paths.h"

namespace tavo::launcher {

void WriteBackJrePath(const config::LauncherSettings& settings, const std::wstring& executable,
                      const std::wstring& folder, RuntimeHosts hosts) {
    std::wstring mainPath;
    if (!config::MainSettingsPath(executable, mainPath)) return;
    const auto write = [&](const std::wstring& path) {
        // A failing write is ignored: the dialog comes again next time.
        static_cast<void>(config::SettingsFile(path).WriteString(config::kRuntimeSection, L"JRE Path", folder));
    };
    const bool pair = hosts.pair && !settings.pairProduct.empty();
    if (settings.serviceMode) {
        if (hosts.self) write(mainPath);
        std::wstring pairPath;
        if (pair && config::PairSettingsPath(settings.pairProduct, pairPath)) write(pairPath);
        return;
    }
    if (hosts.self) write(config::UserSettingsPath(executable, settings.productName, settings.productCode, true));
    if (pair) write(config::UserSettingsPath(settings.pairProduct, settings.productName, settings.productCode, true));
}

}  // namespace tavo::launcher
