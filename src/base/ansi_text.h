// Conversion of UTF-16 text to the ANSI code page of the thread locale, the
// form in which the VM takes its options.
#pragma once

#include <string>

// A character the code page lacks becomes the code page's default character.
std::string ToThreadAnsi(const std::wstring& text);

// The other way: narrow text of the thread's ANSI code page as UTF-16.
std::wstring FromThreadAnsi(const char* text);
