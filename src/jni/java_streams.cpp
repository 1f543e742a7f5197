#include "jni/java_streams.h"

namespace {

// The class and its constructor of that signature; null when either is
// missing (the VM's exception is then pending).
jmethodID FindConstructor(JNIEnv* env, const char* className, const char* signature, jclass& found) {
    found = env->FindClass(className);
    return found ? env->GetMethodID(found, "<init>", signature) : nullptr;
}

}  // namespace

jobject NewFileOutputStream(JNIEnv* env, jstring name, bool append) {
    jclass streamClass;
    jmethodID constructor = FindConstructor(env, "java/io/FileOutputStream", "(Ljava/lang/String;Z)V", streamClass);
    return constructor ? env->NewObject(streamClass, constructor, name, append ? JNI_TRUE : JNI_FALSE) : nullptr;
}

jobject NewPrintStream(JNIEnv* env, jobject stream) {
    jclass printClass;
    jmethodID constructor = FindConstructor(env, "java/io/PrintStream", "(Ljava/io/OutputStream;)V", printClass);
    return constructor ? env->NewObject(printClass, constructor, stream) : nullptr;
}

jobject NewByteArrayOutputStream(JNIEnv* env) {
    jclass bufferClass;
    jmethodID constructor = FindConstructor(env, "java/io/ByteArrayOutputStream", "()V", bufferClass);
    return constructor ? env->NewObject(bufferClass, constructor) : nullptr;
}
