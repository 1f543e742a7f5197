#include "jvm/environment_text.h"

#include <windows.h>

void ExpandEnvironmentText(std::wstring& text) {
    DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0) return;
    std::wstring expanded(needed, L'\0');
    DWORD written = ExpandEnvironmentStringsW(text.c_str(), &expanded[0], needed);
    // The environment may have grown between the two calls: then the buffer
    // was too small and the text stays as it is.
    if (written == 0 || written > needed) return;
    expanded.resize(expanded.find(L'\0'));
    text = std::move(expanded);
}
