// Finding the main class and calling its main method: JNIEnv calls only, so
// that this code runs against any VM, on any system.
#pragma once

#include "jni/jni_entry_points.h"

#include <string>
#include <vector>

namespace tavo::jni {

// The main class, named as the settings write it (com.example.App or
// com/example/App): through the VM's launcher helper when findBootClass is
// given and the helper has checkAndLoadMain, else through FindClass. Null
// when neither finds it; the FindClass way prints the exception and shows its
// own message. The helper of a real runtime does not return on failure: it
// prints its reason and ends the VM, whose exit hook then shows the message
// (ReportMainClassLookupEnded).
jclass FindMainClass(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass);

// Called by the VM's exit hook, on whichever thread ends the VM, and without
// any JNI call: when the exit came while the launcher helper was looking for
// the main class, traces that and shows why the class could not be used: 215
// with the class name when it does not load, 216 when it has no usable main,
// else 211 with the class name (the class loads and has main, and the helper
// refused it for a reason of its own, which it printed). False when no lookup
// was running.
[[nodiscard]] bool ReportMainClassLookupEnded();

// What main is called with.
struct MainCall {
    jclass mainClass = nullptr;
    jmethodID main = nullptr;
    jobjectArray arguments = nullptr;
};

// Finds the main class and its main method and builds the argument array.
// Shows or prints its own failures; false on any.
[[nodiscard]] bool PrepareMainCall(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass,
                     const std::vector<std::wstring>& arguments, MainCall& call);

// Returns when main returns or throws; an uncaught exception stays pending.
void CallMain(JNIEnv* env, const MainCall& call);

}  // namespace tavo::jni
