#include <optional>

#include "call.h"
#include "entry_points.h"
#include "env_functions.h"
#include "java_ops.h"
#include "script.h"
#include "text.h"
#include "vm.h"

namespace testvm {
namespace {

// A name argument in modified UTF-8; empty, with a violation, when it is
// null or malformed.
std::optional<std::wstring> NameArg(Call& call, const char* bytes, const char* what) {
    if (!bytes) {
        call.Violation(std::string(what) + " is null");
        return std::nullopt;
    }
    std::optional<std::wstring> name = FromModifiedUtf8(bytes);
    if (!name) call.Violation(std::string(what) + " is not modified UTF-8");
    return name;
}

jclass ClassRef(Call& call, const ClassDef* cls) {
    ClassObject* mirror = cls ? &TheVm().classes.Mirror(*cls) : nullptr;
    call.Log().Str("result", Describe(mirror));
    return static_cast<jclass>(call.NewRef(mirror));
}

jmethodID LookUpMethod(JNIEnv* env, const char* function, jclass clazz, const char* name, const char* sig,
                       bool isStatic) {
    Call call(env, function);
    const auto* mirror = call.Require<ClassObject>(clazz, "clazz", "a class");
    const auto methodName = NameArg(call, name, "name");
    const auto signature = NameArg(call, sig, "sig");
    if (!mirror || !methodName || !signature) return nullptr;
    const ClassDef& cls = mirror->Described();
    call.Log().Wide("class", cls.Name()).Wide("name", *methodName).Wide("sig", *signature);
    const MethodDef* method = cls.Find(*methodName, *signature, isStatic);
    call.Log().Bool("found", method != nullptr);
    if (!method && !TheScript().quietMethodLookup) {
        Throw(call.Thread(), L"java/lang/NoSuchMethodError",
              (isStatic ? L"static L" : L"L") + cls.Name() + L";." + *methodName + *signature);
    }
    return reinterpret_cast<jmethodID>(const_cast<MethodDef*>(method));
}

}  // namespace

namespace env {

jclass JNICALL FindClass(JNIEnv* env, const char* name) {
    Call call(env, __func__);
    const auto className = NameArg(call, name, "name");
    if (!className) return nullptr;
    call.Log().Wide("name", *className);
    const ClassDef* cls = TheVm().classes.FindNamed(*className);
    if (!cls) {
        const std::wstring* missingSuperclass = TheVm().classes.MissingSuperclass(*className);
        Throw(call.Thread(), L"java/lang/NoClassDefFoundError", missingSuperclass ? *missingSuperclass : *className);
    }
    return ClassRef(call, cls);
}

jclass JNICALL GetObjectClass(JNIEnv* env, jobject obj) {
    Call call(env, __func__);
    const Object* object = call.Resolve(obj, "obj");
    if (!object) call.Violation("obj is null");
    call.Log().Str("obj", Describe(object));
    return ClassRef(call, object ? &object->Class() : nullptr);
}

jclass JNICALL GetSuperclass(JNIEnv* env, jclass clazz) {
    Call call(env, __func__);
    const auto* mirror = call.Require<ClassObject>(clazz, "clazz", "a class");
    if (!mirror) return nullptr;
    call.Log().Wide("clazz", mirror->Described().Name());
    return ClassRef(call, mirror->Described().Super());
}

jboolean JNICALL IsInstanceOf(JNIEnv* env, jobject obj, jclass clazz) {
    Call call(env, __func__);
    const Object* object = call.Resolve(obj, "obj");
    const auto* mirror = call.Require<ClassObject>(clazz, "clazz", "a class");
    if (!mirror) return JNI_FALSE;
    // A null reference is an instance of every class.
    const bool is = !object || object->Class().IsA(mirror->Described());
    call.Log().Str("obj", Describe(object)).Wide("clazz", mirror->Described().Name()).Bool("result", is);
    return is ? JNI_TRUE : JNI_FALSE;
}

jmethodID JNICALL GetMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
    return LookUpMethod(env, __func__, clazz, name, sig, false);
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
    return LookUpMethod(env, __func__, clazz, name, sig, true);
}

}  // namespace env

jclass FindClassFromBootLoader(JNIEnv* env, const char* name) {
    Call call(env, "JVM_FindClassFromBootLoader");
    const auto className = NameArg(call, name, "name");
    if (!className) return nullptr;
    call.Log().Wide("name", *className);
    const ClassDef* cls = TheVm().classes.Find(*className);
    return ClassRef(call, cls && cls->DefiningLoader() == Loader::Boot ? cls : nullptr);
}

}  // namespace testvm
