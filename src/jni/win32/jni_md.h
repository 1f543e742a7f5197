// Machine-dependent JNI definitions for Windows on x86 and x86-64, as the
// Windows Java runtimes declare them: stdcall on x86, 32-bit jint.
#ifndef TAVO_JNI_MD_H
#define TAVO_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

#endif
