// The export "JNI_GetDefaultJavaVMInitArgs".
#include "entry_points.h"

extern "C" JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* args) {
    return testvm::GetDefaultJavaVmInitArgs(args);
}
