#include "vm.h"

#include <windows.h>

#include "class_data_sharing.h"
#include "hook_call.h"
#include "log.h"
#include "violation.h"

namespace testvm {

Vm& TheVm() {
    static Vm vm;
    return vm;
}

void SystemExit(jint code) {
    Vm& vm = TheVm();
    Record("EXIT").Num("code", code).Bool("exitHook", vm.exitHook != nullptr).Write();
    WriteArchiveAtEnd();
    if (vm.exitHook) {
        if (!CallExitHook(vm.exitHook, code))
            Violation("exit hook", "the hook left its argument on the stack: it is not declared JNICALL");
        Record("EXIT_HOOK_RETURNED").Write();
    }
    ExitProcess(static_cast<UINT>(code));
}

}  // namespace testvm
