#include "jni/stream_redirect.h"

#include "jni/java_streams.h"
#include "jni/java_strings.h"
#include "jni/local_ref.h"

namespace tavo::jni {

namespace {

// The print stream on the file, or null with the VM's exception pending.
jobject NewFilePrintStream(JNIEnv* env, const std::wstring& fileName, bool append) {
    const LocalRef<jstring> name(env, NewJavaString(env, fileName));
    if (!name) return nullptr;
    const LocalRef<jobject> file(env, NewFileOutputStream(env, name.Get(), append));
    if (!file) return nullptr;
    return NewPrintStream(env, file.Get());
}

// setter: "setOut" or "setErr" of java.lang.System.
bool InstallFilePrintStream(JNIEnv* env, const char* setter, const std::wstring& fileName, bool append) {
    const LocalRef<jobject> stream(env, NewFilePrintStream(env, fileName, append));
    if (!stream) return false;
    const LocalRef<jclass> system(env, env->FindClass("java/lang/System"));
    if (!system) return false;
    jmethodID set = env->GetStaticMethodID(system.Get(), setter, "(Ljava/io/PrintStream;)V");
    if (!set) return false;
    env->CallStaticVoidMethod(system.Get(), set, stream.Get());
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

}  // namespace tavo::jni
