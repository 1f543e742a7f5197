#include "jni/java_streams.h"

#include "jni/local_ref.h"

namespace tavo::jni {

namespace {

// The constructor of that signature of the class; null when either is
// missing (the VM's exception is then pending).
jmethodID FindConstructor(JNIEnv* env, const LocalRef<jclass>& found, const char* signature) {
    return found ? env->GetMethodID(found.Get(), "<init>", signature) : nullptr;
}

}  // namespace

jobject NewFileOutputStream(JNIEnv* env, jstring name, bool append) {
    const LocalRef<jclass> streamClass(env, env->FindClass("java/io/FileOutputStream"));
    jmethodID constructor = FindConstructor(env, streamClass, "(Ljava/lang/String;Z)V");
    return constructor ? env->NewObject(streamClass.Get(), constructor, name, append ? JNI_TRUE : JNI_FALSE)
                       : nullptr;
}

jobject NewPrintStream(JNIEnv* env, jobject stream) {
    const LocalRef<jclass> printClass(env, env->FindClass("java/io/PrintStream"));
    jmethodID constructor = FindConstructor(env, printClass, "(Ljava/io/OutputStream;)V");
    return constructor ? env->NewObject(printClass.Get(), constructor, stream) : nullptr;
}

jobject NewByteArrayOutputStream(JNIEnv* env) {
    const LocalRef<jclass> bufferClass(env, env->FindClass("java/io/ByteArrayOutputStream"));
    jmethodID constructor = FindConstructor(env, bufferClass, "()V");
    return constructor ? env->NewObject(bufferClass.Get(), constructor) : nullptr;
}

}  // namespace tavo::jni
