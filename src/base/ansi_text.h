// Conversion of UTF-16 text to the ANSI code page of the thread locale, the
// form in which the VM takes its options.
#pragma once

#include "jni/seams.h"

#include <string>

// A character the code page lacks becomes the code page's default character.
std::string ToThreadAnsi(const std::wstring& text);

// The other way, FromThreadAnsi, is declared with the calls the JNIEnv units
// make up (jni/seams.h) and defined in ansi_text.cpp.
