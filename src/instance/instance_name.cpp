#include "instance/instance_name.h"

#include "text/launcher/console_twin.h"

#include <algorithm>

namespace tavo::instance {

std::wstring InstanceObjectName(const std::wstring& modulePath) {
    std::wstring name = modulePath;
    // The console twin renamed to Tool.com beside Tool.exe is the same
    // application: its extension, whatever it is, counts as .exe.
    if constexpr (text::kConsoleTwin) {
        const size_t period = name.rfind(L'.');
        const size_t slash = name.rfind(L'\\');
        if (period != std::wstring::npos && (slash == std::wstring::npos || period > slash)) {
            name.resize(period + 1);
            name += L"exe";
        }
    }
    std::replace(name.begin(), name.end(), L'\\', L'_');
    return name;
}

}  // namespace tavo::instance
