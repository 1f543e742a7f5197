#include "jni/main_class.h"

#include "jni/java_strings.h"
#include "jni/local_ref.h"
#include "jni/pending_exception.h"
#include "jni/seams.h"

#include <algorithm>
#include <atomic>
#include <memory>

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
    MessageId message;
    std::wstring mainClass;  // as the settings write it
};
std::atomic<HelperLookup*> runningHelperLookup{nullptr};

// Whether the class loads through the application class loader without being
// initialised, as the helper first loads it; a failure of the check itself
// counts as not loading.
bool ClassLoads(JNIEnv* env, jstring dottedName) {
    const LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    const LocalRef<jclass> classClass(env, loaderClass ? env->FindClass("java/lang/Class") : nullptr);
    jmethodID systemLoader = classClass ? env->GetStaticMethodID(loaderClass.Get(), "getSystemClassLoader",
                                                                 "()Ljava/lang/ClassLoader;")
                                        : nullptr;
    jmethodID forName = systemLoader ? env->GetStaticMethodID(classClass.Get(), "forName",
                                                              "(Ljava/lang/String;ZLjava/lang/ClassLoader;)"
                                                              "Ljava/lang/Class;")
                                     : nullptr;
    bool loads = false;
    if (forName) {
        const LocalRef<jobject> loader(env, TakeResult(env, env->CallStaticObjectMethod(loaderClass.Get(), systemLoader)));
        if (!ExceptionPending(env)) {
            const LocalRef<jobject> found(env, TakeResult(env, env->CallStaticObjectMethod(
                                                                   classClass.Get(), forName, dottedName, JNI_FALSE,
                                                                   loader.Get())));
            loads = static_cast<bool>(found);
        }
    }
    ClearPendingException(env);
    return loads;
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
        new HelperLookup{ClassLoads(env, name.Get()) ? kMsgNoMainMethod : kMsgMainClassNotFound, mainClass});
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
    if (lookup->message == kMsgMainClassNotFound) {
        TraceLookup(lookup->mainClass, "the launcher helper ended the VM: the class does not load");
        ReportMessage(kMsgMainClassNotFound, {lookup->mainClass});
    } else {
        TraceLookup(lookup->mainClass, "the launcher helper ended the VM: no usable main method");
        ReportMessage(kMsgNoMainMethod);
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
