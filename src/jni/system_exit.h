// Ending the Java application from the launcher.
#pragma once

#include <jni.h>

namespace tavo::jni {

// Calls java.lang.System.exit(-1), which ends the VM and the process with
// exit code -1 and does not return. False when the call could not be made;
// an exception it raised has been printed and cleared.
[[nodiscard]] bool CallSystemExit(JNIEnv* env);

}  // namespace tavo::jni
