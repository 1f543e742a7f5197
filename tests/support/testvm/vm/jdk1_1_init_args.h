// The JNI 1.1 initialisation arguments, in their published layout. Current
// jni.h files no longer declare them, but JNI_GetDefaultJavaVMInitArgs still
// reports the default Java stack size through them.
#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstdio>

namespace testvm {

struct JDK1_1InitArgs {
    jint version;
    char** properties;
    jint checkSource;
    jint nativeStackSize;
    jint javaStackSize;
    jint minHeapSize;
    jint maxHeapSize;
    jint verifyMode;
    char* classpath;
    jint(JNICALL* vfprintf)(FILE* fp, const char* format, va_list args);
    void(JNICALL* exit)(jint code);
    void(JNICALL* abort)();
    jint enableClassGC;
    jint enableVerboseGC;
    jint disableAsyncGC;
    jint verbose;
    jboolean debugging;
    jint debugPort;
};

}  // namespace testvm
