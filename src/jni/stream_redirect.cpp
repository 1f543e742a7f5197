#include "jni/stream_redirect.h"

#include "jni/java_streams.h"
#include "jni/java_strings.h"

namespace {

// The print stream on the file, or null with the VM's exception pending.
jobject NewFilePrintStream(JNIEnv* env, const std::wstring& fileName, bool append) {
    jstring name = NewJavaString(env, fileName);
    if (!name) return nullptr;
    jobject file = NewFileOutputStream(env, name, append);
    if (!file) return nullptr;
    return NewPrintStream(env, file);
}

// setter: "setOut" or "setErr" of java.lang.System.
bool InstallFilePrintStream(JNIEnv* env, const char* setter, const std::wstring& fileName, bool append) {
    jobject stream = NewFilePrintStream(env, fileName, append);
    if (!stream) return false;
    jclass system = env->FindClass("java/lang/System");
    if (!system) return false;
    jmethodID set = env->GetStaticMethodID(system, setter, "(Ljava/io/PrintStream;)V");
    if (!set) return false;
    env->CallStaticVoidMethod(system, set, stream);
    return !env->ExceptionCheck();
}

bool RedirectStandardStream(JNIEnv* env, const char* setter, const std::wstring& fileName, bool append) {
    if (InstallFilePrintStream(env, setter, fileName, append)) return true;
    if (env->ExceptionCheck()) env->ExceptionDescribe();
    return false;
}

}  // namespace

bool RedirectStandardOutput(JNIEnv* env, const std::wstring& fileName, bool append) {
    return RedirectStandardStream(env, "setOut", fileName, append);
}

bool RedirectStandardError(JNIEnv* env, const std::wstring& fileName, bool append) {
    return RedirectStandardStream(env, "setErr", fileName, append);
}
