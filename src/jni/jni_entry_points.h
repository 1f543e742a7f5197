// The JNI declarations and the entry points of a VM library.
#pragma once

#include <jni.h>

namespace tavo::jni {

using CreateJavaVmFunction = jint(JNICALL*)(JavaVM** vm, void** env, void* args);
using GetDefaultJavaVmInitArgsFunction = jint(JNICALL*)(void* args);
using FindClassFromBootLoaderFunction = jclass(JNICALL*)(JNIEnv* env, const char* name);

}  // namespace tavo::jni
