#include "hook_call.h"

namespace testvm {

#if defined(__i386__)
bool CallExitHook(ExitHook hook, jint code) {
    long imbalance = 0;
    // EDI keeps the stack pointer across the call; a __stdcall callee pops its
    // argument, so the stack pointer comes back unchanged.
    __asm__ volatile(
        "movl %%esp, %%edi\n\t"
        "pushl %[code]\n\t"
        "call *%[hook]\n\t"
        "movl %%edi, %%eax\n\t"
        "subl %%esp, %%eax\n\t"
        "movl %%edi, %%esp\n\t"
        : "=a"(imbalance)
        : [hook] "b"(hook), [code] "S"(code)
        : "ecx", "edx", "edi", "memory", "cc");
    return imbalance == 0;
}
#else
bool CallExitHook(ExitHook hook, jint code) {
    hook(code);
    return true;
}
#endif

}  // namespace testvm
