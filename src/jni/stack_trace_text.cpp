#include "jni/stack_trace_text.h"

#include "jni/java_streams.h"
#include "jni/modified_utf8.h"

namespace {

// Prints an exception that a step left pending and clears it.
void DescribePending(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionDescribe();
}

// The text of a Java string; empty when it cannot be read.
std::wstring TextOf(JNIEnv* env, jstring string) {
    const char* utf = env->GetStringUTFChars(string, nullptr);
    if (!utf) return {};
    std::wstring text = FromModifiedUtf8(utf);
    env->ReleaseStringUTFChars(string, utf);
    return text;
}

}  // namespace

std::wstring GetStackTraceText(JNIEnv* env, jthrowable throwable) {
    jobject buffer = NewByteArrayOutputStream(env);
    if (!buffer) return {};
    jobject printer = NewPrintStream(env, buffer);
    if (!printer) return {};
    jclass throwableClass = env->GetObjectClass(throwable);
    if (!throwableClass) return {};
    jmethodID printStackTrace = env->GetMethodID(throwableClass, "printStackTrace", "(Ljava/io/PrintStream;)V");
    if (!printStackTrace) return {};
    env->CallVoidMethod(throwable, printStackTrace, printer);
    DescribePending(env);

    jclass bufferClass = env->GetObjectClass(buffer);
    if (!bufferClass) return {};
    jmethodID toString = env->GetMethodID(bufferClass, "toString", "()Ljava/lang/String;");
    if (!toString) return {};
    auto text = static_cast<jstring>(env->CallObjectMethod(buffer, toString));
    DescribePending(env);
    return text ? TextOf(env, text) : std::wstring();
}

std::wstring TakeUncaughtStackTrace(JNIEnv* env, jthrowable throwable) {
    env->ExceptionClear();
    std::wstring text = GetStackTraceText(env, throwable);
    DescribePending(env);
    if (env->Throw(throwable) == JNI_OK) env->ExceptionDescribe();
    return text;
}
