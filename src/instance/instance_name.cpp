#include "instance/instance_name.h"

#include <algorithm>

std::wstring InstanceObjectName(const std::wstring& modulePath) {
    std::wstring name = modulePath;
    // Tool.com beside Tool.exe is the same application: any extension
    // counts as .exe.
    const size_t period = name.rfind(L'.');
    if (period != std::wstring::npos && name.find(L'\\', period) == std::wstring::npos) {
        name.replace(period + 1, std::wstring::npos, L"exe");
    }
    std::replace(name.begin(), name.end(), L'\\', L'_');
    return name;
}
