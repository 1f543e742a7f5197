#include "base/ansi_text.h"

#include <windows.h>

namespace tavo::base {

namespace {

int Convert(unsigned codePage, DWORD flags, const std::wstring& text, char* out, int size, BOOL* usedDefault) {
    return WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), out, size, nullptr,
                               usedDefault);
}

}  // namespace

AnsiText ToCodePage(const std::wstring& text, unsigned codePage) {
    BOOL usedDefault = FALSE;
    BOOL* question = &usedDefault;
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int needed = Convert(codePage, flags, text, nullptr, 0, question);
    // UTF-8 as the ANSI code page takes neither the flag nor the question,
    // and holds every character.
    if (needed == 0) {
        flags = 0;
        question = nullptr;
        needed = Convert(codePage, flags, text, nullptr, 0, question);
    }
    std::string ansi(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0) Convert(codePage, flags, text, &ansi[0], needed, question);
    return {std::move(ansi), !usedDefault};
}

AnsiText ToThreadAnsi(const std::wstring& text) { return ToCodePage(text, CP_THREAD_ACP); }

}  // namespace tavo::base

// The seam the JNIEnv units declare: the code pages are this floor's.
std::wstring tavo::jni::FromThreadAnsi(const char* text) {
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}
