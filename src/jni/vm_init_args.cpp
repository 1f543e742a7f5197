#include "jni/vm_init_args.h"

#include "jni/seams.h"
#include "jni/jdk11_init_args.h"
#include "jni/main_class.h"
#include "text/decimal_text.h"

#include <atomic>

namespace tavo::jni {

namespace {
// Taken by the one caller that runs it.
std::atomic<VmEndAction*> vmEndAction{nullptr};
}  // namespace

void SetVmEndAction(VmEndAction* action) { vmEndAction.store(action); }

void RunVmEndAction() {
    if (VmEndAction* action = vmEndAction.exchange(nullptr)) action->VmEnded();
}

std::uint32_t DefaultJavaStackSize(GetDefaultJavaVmInitArgsFunction getDefaults) {
    JDK1_1InitArgs arguments = {};
    arguments.version = JNI_VERSION_1_1;
    getDefaults(&arguments);
    return arguments.javaStackSize > 0 ? static_cast<std::uint32_t>(arguments.javaStackSize) : 0;
}

VmInitArguments::VmInitArguments(const std::vector<std::string>& options) : options_(options.size() + 2) {
    JavaVMOption* next = options_.data();
    for (const std::string& option : options) *next++ = {const_cast<char*>(option.c_str()), nullptr};
    next[0] = {const_cast<char*>("abort"), reinterpret_cast<void*>(&VmAbortHook)};
    next[1] = {const_cast<char*>("exit"), reinterpret_cast<void*>(&VmExitHook)};
    arguments_.version = JNI_VERSION_1_2;
    arguments_.nOptions = static_cast<jint>(options_.size());
    arguments_.options = options_.data();
    arguments_.ignoreUnrecognized = JNI_FALSE;
}

// The VM ends the process with the code itself once the hook returns. The
// hook may run on any thread of the VM, and makes no JNI call.
void JNICALL VmExitHook(jint code) {
    const bool duringLookup = ReportMainClassLookupEnded();
    if (Tracing()) {
        Trace({"exit code ", text::DecimalText(code),
               duringLookup ? " (System.exit during the main class lookup)" : " (System.exit)"});
    }
    RunVmEndAction();
}

void JNICALL VmAbortHook() {}

}  // namespace tavo::jni
