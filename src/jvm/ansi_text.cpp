#include "jvm/ansi_text.h"

#include <windows.h>

std::string ToThreadAnsi(const std::wstring& text) {
    if (text.empty()) return std::string();
    int length = static_cast<int>(text.size());
    int needed = WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(needed), '\0');
    if (needed > 0) {
        WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, &ansi[0], needed, nullptr, nullptr);
    }
    return ansi;
}
