// UTF-16 text in the modified UTF-8 that JNI takes for names and gives back
// for strings (GetStringUTFChars).
#pragma once

#include <string>

namespace tavo::jni {

// Each UTF-16 unit on its own (a surrogate pair gives two 3-byte forms), and
// U+0000 as the two bytes C0 80.
std::string ToModifiedUtf8(const std::wstring& text);

// The other way, for NUL-terminated text: each one-, two- or three-byte
// sequence is one UTF-16 unit (characters beyond U+FFFF arrive as two encoded
// surrogates). A byte that starts no valid sequence becomes U+FFFD.
//
// The text holds one UTF-16 unit per wchar_t, also where wchar_t is wider
// (the host build of these units), as NewJavaString takes it.
std::wstring FromModifiedUtf8(const char* text);

}  // namespace tavo::jni
