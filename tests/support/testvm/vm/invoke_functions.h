// The JavaVM functions of this VM, each of the type of its slot in
// JNIInvokeInterface_.
#pragma once

#include <jni.h>

namespace testvm::invoke {

// Waits until the non-daemon threads other than the caller have ended.
jint JNICALL DestroyJavaVM(JavaVM* vm);
jint JNICALL AttachCurrentThread(JavaVM* vm, void** penv, void* args);
jint JNICALL DetachCurrentThread(JavaVM* vm);

}  // namespace testvm::invoke

namespace testvm {

// The JNI versions that this VM accepts from JNI 1.2 on, as the current
// runtimes do (JNI_VERSION_1_1 is not among them).
bool IsSupportedVersion(jint version);

}  // namespace testvm
