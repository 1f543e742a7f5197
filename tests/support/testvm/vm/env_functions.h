// The JNIEnv functions of this VM that are not calls of Java methods (those
// are in env_calls.h). Each has the type of its slot in JNINativeInterface_.
#pragma once

#include <jni.h>

namespace testvm::env {

jclass JNICALL FindClass(JNIEnv* env, const char* name);
jclass JNICALL GetObjectClass(JNIEnv* env, jobject obj);
jclass JNICALL GetSuperclass(JNIEnv* env, jclass clazz);
jboolean JNICALL IsInstanceOf(JNIEnv* env, jobject obj, jclass clazz);
jmethodID JNICALL GetMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig);
jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig);

jint JNICALL Throw(JNIEnv* env, jthrowable obj);
jthrowable JNICALL ExceptionOccurred(JNIEnv* env);
void JNICALL ExceptionDescribe(JNIEnv* env);
void JNICALL ExceptionClear(JNIEnv* env);
jboolean JNICALL ExceptionCheck(JNIEnv* env);

void JNICALL DeleteLocalRef(JNIEnv* env, jobject obj);
const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring str, jboolean* isCopy);
void JNICALL ReleaseStringUTFChars(JNIEnv* env, jstring str, const char* chars);
jobjectArray JNICALL NewObjectArray(JNIEnv* env, jsize len, jclass clazz, jobject init);
void JNICALL SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject val);
jcharArray JNICALL NewCharArray(JNIEnv* env, jsize len);
void JNICALL SetCharArrayRegion(JNIEnv* env, jcharArray array, jsize start, jsize len, const jchar* buf);

}  // namespace testvm::env
