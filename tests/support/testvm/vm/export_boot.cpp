// The optional export "JVM_FindClassFromBootLoader" of the VM library.
#include "entry_points.h"

extern "C" JNIEXPORT jclass JNICALL JVM_FindClassFromBootLoader(JNIEnv* env, const char* name) {
    return testvm::FindClassFromBootLoader(env, name);
}
