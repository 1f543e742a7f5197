// Finding the main class and calling its main method: JNIEnv calls only, so
// that this code runs against any VM, on any system.
#pragma once

#include "jni/jni_entry_points.h"

#include <string>
#include <vector>

// The main class (slash form, com/example/App): through the VM's launcher
// helper with the dotted name when findBootClass is given and the helper has
// checkAndLoadMain, else through FindClass. Null when neither finds it; the
// FindClass way prints the exception and shows its own message.
jclass FindMainClass(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass);

// What main is called with.
struct MainCall {
    jclass mainClass = nullptr;
    jmethodID main = nullptr;
    jobjectArray arguments = nullptr;
};

// Finds the main class and its main method and builds the argument array.
// Shows or prints its own failures; false on any.
bool PrepareMainCall(JNIEnv* env, FindClassFromBootLoaderFunction findBootClass, const std::wstring& mainClass,
                     const std::vector<std::wstring>& arguments, MainCall& call);

// Returns when main returns or throws; an uncaught exception stays pending.
void CallMain(JNIEnv* env, const MainCall& call);
