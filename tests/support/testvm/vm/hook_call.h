// Calls the launcher's exit hook and checks its calling convention.
#pragma once

#include "vm.h"

namespace testvm {

// Calls hook(code). On x86 it returns false when the hook did not remove its
// argument from the stack, that is when it is not __stdcall (JNICALL).
bool CallExitHook(ExitHook hook, jint code);

}  // namespace testvm
