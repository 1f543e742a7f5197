// The variant that imports a library of its runtime's bin folder
// (recorddep.dll), the way a real VM imports the runtime's C runtime library.
#include <jni.h>

extern "C" __declspec(dllimport) int RecordDependencyMark();

extern "C" JNIEXPORT int JNICALL TestvmDependencyMark() { return RecordDependencyMark(); }
