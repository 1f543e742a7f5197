// Conversion of UTF-16 text to the ANSI code page of the thread locale, the
// form in which the VM takes its options and the runtime's splash library
// its picture. Never by best fit: a character the code page lacks becomes
// its default character, never a look-alike (Ł as L, a fullwidth ／ as the
// separator /, ¥ as \ on a Japanese code page).
#pragma once

#include "jni/seams.h"

#include <string>

namespace tavo::base {

struct AnsiText {
    std::string text;
    // Every character came through as itself.
    bool exact = true;
};

// In the thread's ANSI code page.
[[nodiscard]] AnsiText ToThreadAnsi(const std::wstring& text);
// In the given code page (a number, or CP_THREAD_ACP).
[[nodiscard]] AnsiText ToCodePage(const std::wstring& text, unsigned codePage);

// The other way, FromThreadAnsi, is declared with the calls the JNIEnv units
// make up (jni/seams.h) and defined in ansi_text.cpp.

}  // namespace tavo::base
