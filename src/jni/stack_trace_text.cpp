#include "jni/stack_trace_text.h"

#include "jni/java_streams.h"
#include "jni/local_ref.h"
#include "jni/modified_utf8.h"

namespace tavo::jni {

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
    const LocalRef<jobject> buffer(env, NewByteArrayOutputStream(env));
    if (!buffer) return {};
    const LocalRef<jobject> printer(env, NewPrintStream(env, buffer.Get()));
    if (!printer) return {};
    const LocalRef<jclass> throwableClass(env, env->GetObjectClass(throwable));
    if (!throwableClass) return {};
    jmethodID printStackTrace =
        env->GetMethodID(throwableClass.Get(), "printStackTrace", "(Ljava/io/PrintStream;)V");
    if (!printStackTrace) return {};
    env->CallVoidMethod(throwable, printStackTrace, printer.Get());
    DescribePending(env);

    const LocalRef<jclass> bufferClass(env, env->GetObjectClass(buffer.Get()));
    if (!bufferClass) return {};
    jmethodID toString = env->GetMethodID(bufferClass.Get(), "toString", "()Ljava/lang/String;");
    if (!toString) return {};
    const LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(buffer.Get(), toString)));
    DescribePending(env);
    return text ? TextOf(env, text.Get()) : std::wstring();
}

std::wstring TakeUncaughtStackTrace(JNIEnv* env, jthrowable throwable) {
    env->ExceptionClear();
    std::wstring text = GetStackTraceText(env, throwable);
    DescribePending(env);
    if (env->Throw(throwable) == JNI_OK) env->ExceptionDescribe();
    return text;
}

}  // namespace tavo::jni
