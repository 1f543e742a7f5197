#include "jni/system_exit.h"

namespace tavo::jni {

bool CallSystemExit(JNIEnv* env) {
    jclass system = env->FindClass("java/lang/System");
    if (!system) return false;
    jmethodID exit = env->GetStaticMethodID(system, "exit", "(I)V");
    if (!exit) return false;
    env->CallStaticVoidMethod(system, exit, -1);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        return false;
    }
    return true;
}

}  // namespace tavo::jni
