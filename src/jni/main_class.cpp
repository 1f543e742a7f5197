#include "jni/main_class.h"

#include "jni/java_strings.h"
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
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jclass classClass = loaderClass ? env->FindClass("java/lang/Class") : nullptr;
    jmethodID systemLoader = classClass ? env->GetStaticMethodID(loaderClass, "getSystemClassLoader",
                                                                 "()Ljava/lang/ClassLoader;")
                                        : nullptr;
    jmethodID forName = systemLoader ? env->GetStaticMethodID(classClass, "forName",
                                                              "(Ljava/lang/String;ZLjava/lang/ClassLoader;)"
                                                              "Ljava/lang/Class;")
                                     : nullptr;
    bool loads = false;
    if (forName) {
        jobject loader = TakeResult(env, env->CallStaticObjectMethod(loaderClass, systemLoader));
        if (!ExceptionPending(env)) {
            jobject found = TakeResult(env, env->CallStaticObjectMethod(classClass, forName, dottedName, JNI_FALSE,
                                                                        loader));
            loads = found != nullptr;
            if (found) env->DeleteLocalRef(found);
        }
        if (loader) env->DeleteLocalRef(loader);
    }
    ClearPendingException(env);
    if (classClass) env->DeleteLocalRef(classClass);
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    return loads;
}

// The main class through the VM's own launcher helper, when the VM has one;
// it takes the dotted class name.
jclass FindMainClassWithHelper(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass,
                               const std::wstring& mainClass) {
    if (!findBootClass) return nullptr;
    jclass helper = findBootClass(env, "sun/launcher/LauncherHelper");
    if (!helper) {
        ClearPendingException(env);
        return nullptr;
    }
    jmethodID checkAndLoadMain =
        env->GetStaticMethodID(helper, "checkAndLoadMain", "(ZILjava/lang/String;)Ljava/lang/Class;");
    if (!checkAndLoadMain) {
        ClearPendingException(env);
        return nullptr;
    }
    std::wstring dotted = mainClass;
    std::replace(dotted.begin(), dotted.end(), L'/', L'.');
    jstring name = NewJavaString(env, dotted);
    if (!name) {
        ClearPendingException(env);
        return nullptr;
    }
    TraceLookup(mainClass, "looking it up through the runtime's launcher helper");
    std::unique_ptr<HelperLookup> lookup(
        new HelperLookup{ClassLoads(env, name) ? kMsgNoMainMethod : kMsgMainClassNotFound, mainClass});
    runningHelperLookup.store(lookup.get(), std::memory_order_release);
    // Print errors on standard error; mode 1: a main class given by name.
    auto found = static_cast<jclass>(env->CallStaticObjectMethod(helper, checkAndLoadMain, JNI_TRUE, 1, name));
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
    jstring name = NewJavaString(env, slashed);
    if (!name) {
        ReportMessage(kMsgCannotLoadMainClass, {slashed});
        return nullptr;
    }
    const char* utf = env->GetStringUTFChars(name, nullptr);
    if (!utf) {
        env->ExceptionDescribe();
        return nullptr;
    }
    jclass found = env->FindClass(utf);
    env->ReleaseStringUTFChars(name, utf);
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
