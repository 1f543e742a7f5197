// The export "JNI_CreateJavaVM".
#include "entry_points.h"

extern "C" JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** pvm, void** penv, void* args) {
    return testvm::CreateJavaVm(pvm, penv, args);
}
