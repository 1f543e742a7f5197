#include "jni/main_class.h"

#include "base/ansi_text.h"
#include "base/report_message.h"
#include "base/start_trace.h"
#include "jni/java_strings.h"
#include "jni/pending_exception.h"

#include <algorithm>

namespace {

// Clears an exception that a failed optional step left pending, so that the
// next JNI call is made without one.
void ClearPendingException(JNIEnv* env) {
    if (ExceptionPending(env)) env->ExceptionClear();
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
    // Print errors on standard error; mode 1: a main class given by name.
    auto found = static_cast<jclass>(env->CallStaticObjectMethod(helper, checkAndLoadMain, JNI_TRUE, 1, name));
    // A call into Java is followed by a look at the exception state, also
    // when it returned a class (the VM's checked mode insists).
    ClearPendingException(env);
    return found;
}

jclass FindMainClassByName(JNIEnv* env, const std::wstring& mainClass) {
    jstring name = NewJavaString(env, mainClass);
    if (!name) {
        ReportMessage(kMsgCannotLoadMainClass, {mainClass});
        return nullptr;
    }
    const char* utf = env->GetStringUTFChars(name, nullptr);
    if (!utf) {
        env->ExceptionDescribe();
        return nullptr;
    }
    jclass found = env->FindClass(utf);
    if (!found) {
        env->ExceptionDescribe();
        // The message shows the name as the VM saw it: its modified UTF-8
        // read as ANSI text.
        const std::wstring shown = FromThreadAnsi(utf);
        env->ReleaseStringUTFChars(name, utf);
        ReportMessage(kMsgMainClassNotFound, {shown});
        return nullptr;
    }
    env->ReleaseStringUTFChars(name, utf);
    return found;
}

}  // namespace

jclass FindMainClass(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass) {
    jclass found = FindMainClassWithHelper(env, findBootClass, mainClass);
    if (!found) found = FindMainClassByName(env, mainClass);
    if (Tracing()) Trace(L"main class \"" + mainClass + (found ? L"\": found" : L"\": not found"));
    return found;
}

bool PrepareMainCall(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass,
                     const std::vector<std::wstring>& arguments, MainCall& call) {
    call.mainClass = FindMainClass(env, findBootClass, mainClass);
    if (!call.mainClass) return false;
    call.main = env->GetStaticMethodID(call.mainClass, "main", "([Ljava/lang/String;)V");
    if (!call.main) {
        if (ExceptionPending(env)) {
            env->ExceptionDescribe();
        } else {
            ReportMessage(kMsgNoMainMethod);
        }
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
