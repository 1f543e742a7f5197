#include "jvm/java_strings.h"

jstring NewJavaString(JNIEnv* env, const std::wstring& text) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([C)V");
    if (!constructor) return nullptr;
    const jsize length = static_cast<jsize>(text.size());
    jcharArray characters = env->NewCharArray(length);
    if (!characters) return nullptr;
    // wchar_t is UTF-16 on Windows, the same code units as jchar.
    env->SetCharArrayRegion(characters, 0, length, reinterpret_cast<const jchar*>(text.data()));
    jstring result = nullptr;
    if (!env->ExceptionOccurred()) {
        result = static_cast<jstring>(env->NewObject(stringClass, constructor, characters));
    }
    env->DeleteLocalRef(characters);
    return result;
}

jobjectArray NewJavaStringArray(JNIEnv* env, const std::vector<std::wstring>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    if (!array) return nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring text = NewJavaString(env, texts[i]);
        if (!text) return nullptr;
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        env->DeleteLocalRef(text);
    }
    return array;
}
