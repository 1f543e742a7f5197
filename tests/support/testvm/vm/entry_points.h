// What the exported functions of the DLL do; each variant of the DLL exports
// its own choice of them (export_*.cpp).
#pragma once

#include <jni.h>

namespace testvm {

jint CreateJavaVm(JavaVM** pvm, void** penv, void* args);
jint GetDefaultJavaVmInitArgs(void* args);
jclass FindClassFromBootLoader(JNIEnv* env, const char* name);

}  // namespace testvm
