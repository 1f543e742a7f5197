// What JNI_CreateJavaVM is given: the VM options and the two hooks; and the
// VM library's default stack size for Java threads.
#pragma once

#include "jni/jni_entry_points.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::jni {

// The javaStackSize that the library reports for JNI 1.1 default arguments;
// 0 when it reports none.
std::uint32_t DefaultJavaStackSize(GetDefaultJavaVmInitArgsFunction getDefaults);

// Called by the VM when the application ends it (System.exit) or aborts.
void JNICALL VmExitHook(jint code);
void JNICALL VmAbortHook();

// What the launcher does once the VM has ended normally, after it wrote what
// it writes at its end: set before the VM is created, and run at most once,
// by whichever comes first, the exit hook (System.exit) or RunVmEndAction
// after DestroyJavaVM returned. Not run after an abort.
class VmEndAction {
public:
    virtual void VmEnded() = 0;

protected:
    ~VmEndAction() = default;
};
void SetVmEndAction(VmEndAction* action);
void RunVmEndAction();

// JNI 1.2 initialisation arguments: the options in list order, then "abort"
// and "exit" carrying the hooks; the VM rejects an option it does not know.
// The option texts stay owned by the list, which must outlive this object.
class VmInitArguments {
public:
    explicit VmInitArguments(const std::vector<std::string>& options);
    VmInitArguments(const VmInitArguments&) = delete;
    VmInitArguments& operator=(const VmInitArguments&) = delete;

    JavaVMInitArgs* Get() { return &arguments_; }

private:
    std::vector<JavaVMOption> options_;
    JavaVMInitArgs arguments_ = {};
};

}  // namespace tavo::jni
