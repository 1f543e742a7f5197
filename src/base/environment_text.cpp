#include "base/environment_text.h"

#include "text/settings/reference_expansion.h"

#include <windows.h>

namespace tavo::base {

// The buffer grows to the value's size.
bool ReadEnvironmentVariable(const std::wstring& name, std::wstring& value) {
    value.assign(64, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(name.c_str(), &value[0], static_cast<DWORD>(value.size()));
        if (length == 0) {
            value.clear();
            return GetLastError() == ERROR_SUCCESS;  // defined with an empty value
        }
        if (length < value.size()) {
            value.resize(length);
            return true;
        }
        value.assign(length, L'\0');
    }
}

std::wstring EnvironmentValue(const std::wstring& name) {
    std::wstring value;
    // An absent variable reads as empty.
    static_cast<void>(ReadEnvironmentVariable(name, value));
    return value;
}

void ExpandEnvironmentText(std::wstring& text) {
    if (text.find(L'%') == std::wstring::npos) return;
    text = text::ExpandReferences(text, ReadEnvironmentVariable);
}

}  // namespace tavo::base
