// Java strings and string arrays made from UTF-16 text. The launcher's text
// holds one UTF-16 code unit per wchar_t, also in the host build of these
// units where wchar_t is wider.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace tavo::jni {

// A new java.lang.String with the text's code units unchanged, or null.
jstring NewJavaString(JNIEnv* env, const std::wstring& text);

// A new java.lang.String[] of the texts in order, or null.
jobjectArray NewJavaStringArray(JNIEnv* env, const std::vector<std::wstring>& texts);

}  // namespace tavo::jni
