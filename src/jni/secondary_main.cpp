#include "jni/secondary_main.h"

#include "jni/java_strings.h"
#include "jni/local_ref.h"
#include "jni/modified_utf8.h"
#include "jni/pending_exception.h"

namespace tavo::jni {

namespace {

constexpr const char* kMethodName = "secondaryMain";
constexpr const char* kVoidForm = "([Ljava/lang/String;)V";
constexpr const char* kIntForm = "([Ljava/lang/String;)I";

void DescribePendingException(JNIEnv* env) {
    if (ExceptionPending(env)) env->ExceptionDescribe();
}

}  // namespace

void CallSecondaryMain(JNIEnv* env, const std::wstring& mainClass, const std::vector<std::wstring>& arguments,
                       SecondaryAnswer& answer) {
    const LocalRef<jclass> cls(env, env->FindClass(ToModifiedUtf8(mainClass).c_str()));
    if (!cls) {
        DescribePendingException(env);
        return;
    }
    bool returnsInt = false;
    jmethodID method = env->GetStaticMethodID(cls.Get(), kMethodName, kVoidForm);
    if (!method) {
        if (ExceptionPending(env)) env->ExceptionClear();
        method = env->GetStaticMethodID(cls.Get(), kMethodName, kIntForm);
        returnsInt = true;
    }
    if (!method) {
        DescribePendingException(env);
        return;
    }
    const LocalRef<jobjectArray> array(env, NewJavaStringArray(env, arguments));
    if (!array) {
        DescribePendingException(env);
        return;
    }
    if (returnsInt) {
        answer.Post(env->CallStaticIntMethod(cls.Get(), method, array.Get()));
    } else {
        answer.Post(0);
        env->CallStaticVoidMethod(cls.Get(), method, array.Get());
    }
    DescribePendingException(env);
}

}  // namespace tavo::jni
