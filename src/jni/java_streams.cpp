#include "jni/java_streams.h"

jobject NewFileOutputStream(JNIEnv* env, jstring name, bool append) {
    jclass streamClass = env->FindClass("java/io/FileOutputStream");
    if (!streamClass) return nullptr;
    jmethodID constructor = env->GetMethodID(streamClass, "<init>", "(Ljava/lang/String;Z)V");
    if (!constructor) return nullptr;
    return env->NewObject(streamClass, constructor, name, append ? JNI_TRUE : JNI_FALSE);
}

jobject NewPrintStream(JNIEnv* env, jobject stream) {
    jclass printClass = env->FindClass("java/io/PrintStream");
    if (!printClass) return nullptr;
    jmethodID constructor = env->GetMethodID(printClass, "<init>", "(Ljava/io/OutputStream;)V");
    if (!constructor) return nullptr;
    return env->NewObject(printClass, constructor, stream);
}

jobject NewByteArrayOutputStream(JNIEnv* env) {
    jclass bufferClass = env->FindClass("java/io/ByteArrayOutputStream");
    if (!bufferClass) return nullptr;
    jmethodID constructor = env->GetMethodID(bufferClass, "<init>", "()V");
    if (!constructor) return nullptr;
    return env->NewObject(bufferClass, constructor);
}
