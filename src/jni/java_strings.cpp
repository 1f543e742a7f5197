#include "jni/java_strings.h"

namespace tavo::jni {

// Every local reference made here is released again, except the result: a
// caller that makes many strings on one thread (an argument array) leaves
// no references behind.

namespace {

jstring NewStringOfClass(JNIEnv* env, jclass stringClass, const std::wstring& text) {
    jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([C)V");
    if (!constructor) return nullptr;
    const jsize length = static_cast<jsize>(text.size());
    jcharArray characters = env->NewCharArray(length);
    if (!characters) return nullptr;
    // The text holds one UTF-16 code unit per wchar_t. On Windows that is
    // jchar itself; where wchar_t is wider the units are narrowed one by one.
    if constexpr (sizeof(wchar_t) == sizeof(jchar)) {
        env->SetCharArrayRegion(characters, 0, length, reinterpret_cast<const jchar*>(text.data()));
    } else {
        const std::vector<jchar> units(text.begin(), text.end());
        env->SetCharArrayRegion(characters, 0, length, units.data());
    }
    jstring result = nullptr;
    if (!env->ExceptionCheck()) {
        result = static_cast<jstring>(env->NewObject(stringClass, constructor, characters));
    }
    env->DeleteLocalRef(characters);
    return result;
}

}  // namespace

jstring NewJavaString(JNIEnv* env, const std::wstring& text) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jstring result = NewStringOfClass(env, stringClass, text);
    env->DeleteLocalRef(stringClass);
    return result;
}

jobjectArray NewJavaStringArray(JNIEnv* env, const std::vector<std::wstring>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    for (size_t i = 0; array && i < texts.size(); ++i) {
        jstring text = NewStringOfClass(env, stringClass, texts[i]);
        if (!text) {
            env->DeleteLocalRef(array);
            array = nullptr;
            break;
        }
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

}  // namespace tavo::jni
