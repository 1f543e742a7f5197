// The JNIEnv and JavaVM function tables: every slot that this VM implements
// is filled in, all others end the process when they are called.
#include "env_calls.h"
#include "env_functions.h"
#include "invoke_functions.h"
#include "unexpected.h"
#include "vm.h"

namespace testvm {
namespace {

// Fills the plain, V and A slot of one family of Java method calls.
template <typename Family, typename Plain, typename V, typename A>
void Install(Plain& plain, V& v, A& a) {
    plain = Family::Plain;
    v = Family::V;
    a = Family::A;
}

}  // namespace

const JNINativeInterface_* EnvTable() {
    static const JNINativeInterface_ table = [] {
        auto t = UnexpectedTable<JNINativeInterface_, TableKind::Env>();
        t.FindClass = env::FindClass;
        t.GetObjectClass = env::GetObjectClass;
        t.GetSuperclass = env::GetSuperclass;
        t.IsInstanceOf = env::IsInstanceOf;
        t.GetMethodID = env::GetMethodID;
        t.GetStaticMethodID = env::GetStaticMethodID;
        t.Throw = env::Throw;
        t.ExceptionOccurred = env::ExceptionOccurred;
        t.ExceptionDescribe = env::ExceptionDescribe;
        t.ExceptionClear = env::ExceptionClear;
        t.ExceptionCheck = env::ExceptionCheck;
        t.DeleteLocalRef = env::DeleteLocalRef;
        t.GetStringUTFChars = env::GetStringUTFChars;
        t.ReleaseStringUTFChars = env::ReleaseStringUTFChars;
        t.NewObjectArray = env::NewObjectArray;
        t.SetObjectArrayElement = env::SetObjectArrayElement;
        t.NewCharArray = env::NewCharArray;
        t.SetCharArrayRegion = env::SetCharArrayRegion;

        Install<CallFamily<jobject, jclass, Dispatch::Constructor>>(t.NewObject, t.NewObjectV, t.NewObjectA);
        Install<CallFamily<jobject, jobject, Dispatch::Virtual>>(t.CallObjectMethod, t.CallObjectMethodV,
                                                                 t.CallObjectMethodA);
        Install<CallFamily<jint, jobject, Dispatch::Virtual>>(t.CallIntMethod, t.CallIntMethodV, t.CallIntMethodA);
        Install<CallFamily<void, jobject, Dispatch::Virtual>>(t.CallVoidMethod, t.CallVoidMethodV, t.CallVoidMethodA);
        Install<CallFamily<jobject, jclass, Dispatch::Static>>(t.CallStaticObjectMethod, t.CallStaticObjectMethodV,
                                                               t.CallStaticObjectMethodA);
        Install<CallFamily<void, jclass, Dispatch::Static>>(t.CallStaticVoidMethod, t.CallStaticVoidMethodV,
                                                            t.CallStaticVoidMethodA);
        Install<CallFamily<jint, jclass, Dispatch::Static>>(t.CallStaticIntMethod, t.CallStaticIntMethodV,
                                                            t.CallStaticIntMethodA);
        return t;
    }();
    return &table;
}

const JNIInvokeInterface_* InvokeTable() {
    static const JNIInvokeInterface_ table = [] {
        auto t = UnexpectedTable<JNIInvokeInterface_, TableKind::Invoke>();
        t.DestroyJavaVM = invoke::DestroyJavaVM;
        t.AttachCurrentThread = invoke::AttachCurrentThread;
        t.DetachCurrentThread = invoke::DetachCurrentThread;
        return t;
    }();
    return &table;
}

}  // namespace testvm
