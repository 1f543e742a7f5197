// The java.io stream objects that the output redirection and the exception
// report make. Each returns a new local reference, or null with the VM's
// exception left pending.
#pragma once

#include <jni.h>

namespace tavo::jni {

// new java.io.FileOutputStream(name, append): opens or creates the file.
jobject NewFileOutputStream(JNIEnv* env, jstring name, bool append);

// new java.io.PrintStream(stream), without automatic flushing.
jobject NewPrintStream(JNIEnv* env, jobject stream);

// new java.io.ByteArrayOutputStream().
jobject NewByteArrayOutputStream(JNIEnv* env);

}  // namespace tavo::jni
