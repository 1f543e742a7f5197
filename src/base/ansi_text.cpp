#include "base/ansi_text.h"

#include <windows.h>

AnsiText ToCodePage(const std::wstring& text, unsigned codePage) {
    AnsiText ansi;
    if (text.empty()) return ansi;
    CPINFOEXW info;
    if (GetCPInfoExW(codePage, 0, &info)) codePage = info.CodePage;
    // UTF-8 holds every character; it takes neither the flag nor the
    // question, only the check for unpaired surrogates.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const question = utf8 ? nullptr : &usedDefault;
    const int length = static_cast<int>(text.size());
    int needed = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr, question);
    if (needed == 0 && utf8) {
        ansi.exact = false;
        needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    }
    if (needed <= 0) return {std::string(), false};
    ansi.text.assign(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(codePage, ansi.exact ? flags : 0, text.data(), length, &ansi.text[0], needed, nullptr, question);
    ansi.exact = ansi.exact && !usedDefault;
    return ansi;
}

AnsiText ToThreadAnsi(const std::wstring& text) { return ToCodePage(text, CP_THREAD_ACP); }

std::wstring FromThreadAnsi(const char* text) {
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}
