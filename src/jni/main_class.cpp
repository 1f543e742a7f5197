#include "jni/main_class.h"

#include "jni/java_strings.h"
#include "jni/local_ref.h"
#include "jni/pending_exception.h"
#include "jni/seams.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace tavo::jni {

namespace {

// Clears an exception that a failed optional step left pending, so that the
// next JNI call is made without one.
void ClearPendingException(JNIEnv* env) {
    if (ExceptionPending(env)) env->ExceptionClear();
}

// A call into Java is followed by a look at the exception state, also when
// it returned a result (the VM's checked mode insists); a pending exception
// is cleared and makes the result null.
jobject TakeResult(JNIEnv* env, jobject result) {
    if (!ExceptionPending(env)) return result;
    env->ExceptionClear();
    if (result) env->DeleteLocalRef(result);
    return nullptr;
}

void TraceLookup(const std::wstring& mainClass, const char* what) {
    if (Tracing()) Trace({"main class \"", mainClass, "\": ", what});
}

// What the exit hook shows when the launcher helper ends the VM during its
// lookup, decided before the helper runs. The Java thread makes it and
// publishes it in runningHelperLookup for the time of the helper's call;
// whoever takes it out of there owns it: the Java thread when the helper
// returns, the exit hook when the VM ends meanwhile (the process ends then,
// so the hook keeps it for good).
struct HelperLookup {
    resources::MessageId message;
    std::wstring mainClass;  // as the settings write it
};
std::atomic<HelperLookup*> runningHelperLookup{nullptr};

// Whether Class.getName of the class is the given ASCII name; false when it
// cannot be asked.
bool HasName(JNIEnv* env, jclass cls, jmethodID getName, const char* name) {
    LocalRef<jobject> text(env, TakeResult(env, env->CallObjectMethod(cls, getName)));
    if (!text) return false;
    const char* utf = env->GetStringUTFChars(static_cast<jstring>(text.Get()), nullptr);
    if (!utf) {
        ClearPendingException(env);
        return false;
    }
    const bool same = std::strcmp(utf, name) == 0;
    env->ReleaseStringUTFChars(static_cast<jstring>(text.Get()), utf);
    return same;
}

// Whether a superclass of the class is JavaFX's Application, by name, as the
// launcher helper asks: it hands such a class to the JavaFX runtime, and
// refuses it when that runtime is missing, whether or not it has a main.
bool ExtendsJavaFxApplication(JNIEnv* env, jclass cls, jmethodID getName) {
    jclass current = env->GetSuperclass(cls);
    while (current) {
        LocalRef<jclass> owned(env, current);
        if (HasName(env, current, getName, "javafx.application.Application")) return true;
        current = env->GetSuperclass(current);
    }
    return false;
}

// What the launcher helper makes of the main method it looks for with
// Class.getMethod("main", String[].class): 216 when there is no public one,
// or when it is not static or does not return void; 211 when the look itself
// fails (a type in a method's signature that does not load: the helper's
// "Unable to initialize main class"), and when the method is usable, as the
// helper then refuses the class for another reason.
resources::MessageId MainMethodRefusal(JNIEnv* env, jclass mainClass, jclass classClass, jmethodID getName) {
    jmethodID getMethod =
        env->GetMethodID(classClass, "getMethod", "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    LocalRef<jclass> methodClass(env, getMethod ? env->FindClass("java/lang/reflect/Method") : nullptr);
    jmethodID getModifiers = methodClass ? env->GetMethodID(methodClass.Get(), "getModifiers", "()I") : nullptr;
    jmethodID getReturnType =
        getModifiers ? env->GetMethodID(methodClass.Get(), "getReturnType", "()Ljava/lang/Class;") : nullptr;
    LocalRef<jclass> noSuchMethod(env, getReturnType ? env->FindClass("java/lang/NoSuchMethodException") : nullptr);
    LocalRef<jclass> stringArray(env, noSuchMethod ? env->FindClass("[Ljava/lang/String;") : nullptr);
    LocalRef<jobjectArray> parameters(env,
                                      stringArray ? env->NewObjectArray(1, classClass, stringArray.Get()) : nullptr);
    LocalRef<jstring> mainName(env, parameters ? NewJavaString(env, L"main") : nullptr);
    if (!mainName) {
        ClearPendingException(env);
        return kMsgCannotLoadMainClass;
    }
    LocalRef<jobject> method(env, env->CallObjectMethod(mainClass, getMethod, mainName.Get(), parameters.Get()));
    if (jthrowable thrown = env->ExceptionOccurred()) {
        LocalRef<jthrowable> owned(env, thrown);
        env->ExceptionClear();
        return env->IsInstanceOf(thrown, noSuchMethod.Get()) ? kMsgNoMainMethod : kMsgCannotLoadMainClass;
    }
    constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC
    const jint modifiers = env->CallIntMethod(method.Get(), getModifiers);
    if (ExceptionPending(env)) {
        env->ExceptionClear();
        return kMsgCannotLoadMainClass;
    }
    if (!(modifiers & kStatic)) return kMsgNoMainMethod;
    LocalRef<jobject> returnType(env, TakeResult(env, env->CallObjectMethod(method.Get(), getReturnType)));
    if (!returnType) return kMsgCannotLoadMainClass;
    return HasName(env, static_cast<jclass>(returnType.Get()), getName, "void") ? kMsgCannotLoadMainClass
                                                                                : kMsgNoMainMethod;
}

// Why the launcher helper would refuse the class, decided the way it
// decides before it runs (it ends the VM on a refusal): 215 when the class
// does not load through the application class loader, uninitialised, as the
// helper loads it; 211 for a JavaFX application; else what the main method
// lacks. A failure of the check itself gives 211, which blames nothing in
// particular.
resources::MessageId HelperRefusal(JNIEnv* env, jstring dottedName) {
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    LocalRef<jclass> classClass(env, loaderClass ? env->FindClass("java/lang/Class") : nullptr);
    jmethodID systemLoader = classClass ? env->GetStaticMethodID(loaderClass.Get(), "getSystemClassLoader",
                                                                 "()Ljava/lang/ClassLoader;")
                                        : nullptr;
    jmethodID forName = systemLoader ? env->GetStaticMethodID(classClass.Get(), "forName",
                                                              "(Ljava/lang/String;ZLjava/lang/ClassLoader;)"
                                                              "Ljava/lang/Class;")
                                     : nullptr;
    jmethodID getName = forName ? env->GetMethodID(classClass.Get(), "getName", "()Ljava/lang/String;") : nullptr;
    if (!getName) {
        ClearPendingException(env);
        return kMsgCannotLoadMainClass;
    }
    LocalRef<jobject> loader(env, TakeResult(env, env->CallStaticObjectMethod(loaderClass.Get(), systemLoader)));
    if (!loader) return kMsgCannotLoadMainClass;
    LocalRef<jclass> mainClass(env, static_cast<jclass>(TakeResult(
                                        env, env->CallStaticObjectMethod(classClass.Get(), forName, dottedName,
                                                                         JNI_FALSE, loader.Get()))));
    if (!mainClass) return kMsgMainClassNotFound;
    if (ExtendsJavaFxApplication(env, mainClass.Get(), getName)) return kMsgCannotLoadMainClass;
    return MainMethodRefusal(env, mainClass.Get(), classClass.Get(), getName);
}

// The main class through the VM's own launcher helper, when the VM has one;
// it takes the dotted class name.
jclass FindMainClassWithHelper(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass,
                               const std::wstring& mainClass) {
    if (!findBootClass) return nullptr;
    const LocalRef<jclass> helper(env, findBootClass(env, "sun/launcher/LauncherHelper"));
    if (!helper) {
        ClearPendingException(env);
        return nullptr;
    }
    jmethodID checkAndLoadMain =
        env->GetStaticMethodID(helper.Get(), "checkAndLoadMain", "(ZILjava/lang/String;)Ljava/lang/Class;");
    if (!checkAndLoadMain) {
        ClearPendingException(env);
        return nullptr;
    }
    std::wstring dotted = mainClass;
    std::replace(dotted.begin(), dotted.end(), L'/', L'.');
    const LocalRef<jstring> name(env, NewJavaString(env, dotted));
    if (!name) {
        ClearPendingException(env);
        return nullptr;
    }
    TraceLookup(mainClass, "looking it up through the runtime's launcher helper");
    std::unique_ptr<HelperLookup> lookup(
        new HelperLookup{HelperRefusal(env, name.Get()), mainClass});
    runningHelperLookup.store(lookup.get(), std::memory_order_release);
    // Print errors on standard error; mode 1: a main class given by name.
    auto found = static_cast<jclass>(
        env->CallStaticObjectMethod(helper.Get(), checkAndLoadMain, JNI_TRUE, 1, name.Get()));
    if (runningHelperLookup.exchange(nullptr, std::memory_order_acq_rel) != lookup.get()) {
        // Another thread ended the VM meanwhile and its exit hook took the
        // lookup; the process is ending.
        lookup.release();
    }
    return static_cast<jclass>(TakeResult(env, found));
}

jclass FindMainClassByName(JNIEnv* env, const std::wstring& mainClass) {
    std::wstring slashed = mainClass;
    std::replace(slashed.begin(), slashed.end(), L'.', L'/');
    TraceLookup(mainClass, "looking it up with FindClass");
    const LocalRef<jstring> name(env, NewJavaString(env, slashed));
    if (!name) {
        ReportMessage(kMsgCannotLoadMainClass, {slashed});
        return nullptr;
    }
    const char* utf = env->GetStringUTFChars(name.Get(), nullptr);
    if (!utf) {
        env->ExceptionDescribe();
        return nullptr;
    }
    jclass found = env->FindClass(utf);
    env->ReleaseStringUTFChars(name.Get(), utf);
    if (!found) {
        env->ExceptionDescribe();
        // The name as the settings write it, not the VM's bytes read back.
        ReportMessage(kMsgMainClassNotFound, {mainClass});
    }
    return found;
}

}  // namespace

jclass FindMainClass(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass) {
    jclass found = FindMainClassWithHelper(env, findBootClass, mainClass);
    if (!found) found = FindMainClassByName(env, mainClass);
    TraceLookup(mainClass, found ? "found" : "not found");
    return found;
}

bool ReportMainClassLookupEnded() {
    HelperLookup* lookup = runningHelperLookup.exchange(nullptr, std::memory_order_acq_rel);
    if (!lookup) return false;
    const resources::MessageId message = lookup->message;
    if (Tracing()) {
        Trace({"main class \"", lookup->mainClass, "\": the launcher helper ended the VM: ",
               message == kMsgMainClassNotFound ? "the class does not load"
               : message == kMsgNoMainMethod    ? "no usable main method"
                                                : "refused for another reason"});
    }
    if (message == kMsgNoMainMethod) {
        ReportMessage(kMsgNoMainMethod);
    } else {
        ReportMessage(message, {lookup->mainClass});
    }
    return true;
}

bool PrepareMainCall(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass,
                     const std::vector<std::wstring>& arguments, MainCall& call) {
    call.mainClass = FindMainClass(env, findBootClass, mainClass);
    if (!call.mainClass) return false;
    call.main = env->GetStaticMethodID(call.mainClass, "main", "([Ljava/lang/String;)V");
    if (!call.main) {
        // The VM's NoSuchMethodError, when it left one, goes to the error
        // stream first; the user sees why in any case.
        if (ExceptionPending(env)) env->ExceptionDescribe();
        TraceLookup(mainClass, "no usable main method");
        ReportMessage(kMsgNoMainMethod);
        return false;
    }
    call.arguments = NewJavaStringArray(env, arguments);
    if (!call.arguments) {
        env->ExceptionDescribe();
        return false;
    }
    return true;
}

void CallMain(JNIEnv* env, const MainCall& call) {
    env->CallStaticVoidMethod(call.mainClass, call.main, call.arguments);
}

}  // namespace tavo::jni
