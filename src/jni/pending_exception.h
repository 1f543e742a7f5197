// Whether a Java exception is pending on the calling thread.
#pragma once

#include <jni.h>

namespace tavo::jni {

[[nodiscard]] inline bool ExceptionPending(JNIEnv* env) {
    jthrowable pending = env->ExceptionOccurred();
    if (!pending) return false;
    env->DeleteLocalRef(pending);
    return true;
}

}  // namespace tavo::jni
