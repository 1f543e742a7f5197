// The JNI 1.1 initialisation arguments, which current JDK headers no longer
// declare. A VM library fills javaStackSize when asked for its defaults with
// version JNI_VERSION_1_1.
#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstdio>

namespace tavo::jni {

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
    void(JNICALL* abort)(void);
    jint enableClassGC;
    jint enableVerboseGC;
    jint disableAsyncGC;
    jint verbose;
    jboolean debugging;
    jint debugPort;
};

}  // namespace tavo::jni
