#include "jvm/java_thread.h"

#include "base/win_handles.h"
#include "jni/main_class.h"
#include "jni/system_exit.h"
#include "jni/vm_init_args.h"
#include "jvm/vm_session.h"

#include <windows.h>

namespace tavo::jvm {

namespace {

struct JavaThread {
    VmSession& vm;
    const MainRun& run;
    JavaThreadHost& host;
};

// A thread that ends while attached still counts as running, and destroying
// the VM would wait for it for ever: a failed run lets go of the VM too.
bool DetachAfterFailure(VmSession& vm) {
    vm.Vm()->DetachCurrentThread();
    return false;
}

// Finds the main class, calls main with the arguments and deals with what it
// leaves behind. Shows its own messages; false on any failure.
bool RunMainClass(const JavaThread& thread) {
    VmSession& vm = thread.vm;
    JNIEnv* env = vm.Env();
    jni::MainCall call;
    if (!jni::PrepareMainCall(env, vm.FindBootClass(), thread.run.mainClass, thread.run.arguments, call)) {
        return DetachAfterFailure(vm);
    }
    thread.host.MainStarting(vm.Vm());
    jni::CallMain(env, call);

    // Without the report an uncaught exception of main stays pending, and
    // the VM prints it when the thread lets go of it.
    if (jthrowable uncaught = env->ExceptionOccurred()) {
        // System.exit does not return; a call that could not be made has
        // printed its exception, and the thread lets go of the VM as after
        // main.
        if (thread.host.EndAfterUncaught(env, uncaught)) static_cast<void>(jni::CallSystemExit(env));
    }

    // Only the application ends the process then.
    if (thread.run.keepAttached) Sleep(INFINITE);
    return vm.Vm()->DetachCurrentThread() == JNI_OK;
}

DWORD WINAPI JavaThreadMain(void* parameter) {
    const JavaThread& thread = *static_cast<const JavaThread*>(parameter);
    thread.host.VmCreating();
    if (!thread.vm.CreateJavaVm()) return 1;
    thread.host.VmCreated(thread.vm.Env());
    if (!RunMainClass(thread)) return 1;
    if (thread.run.destroyVmAfterMain) thread.vm.DestroyJavaVm();
    return 0;
}

}  // namespace

bool RunJavaThread(VmSession& vm, const MainRun& run, JavaThreadHost& host) {
    if (vm.javaThreadStackSize == 0) vm.javaThreadStackSize = jni::DefaultJavaStackSize(vm.GetDefaultInitArgs());
    JavaThread thread{vm, run, host};
    base::UniqueHandle handle(CreateThread(nullptr, vm.javaThreadStackSize, JavaThreadMain, &thread, 0, nullptr));
    // Without a thread of its own the Java code runs on this one.
    if (!handle) return JavaThreadMain(&thread) == 0;
    WaitForSingleObject(handle.Get(), INFINITE);
    DWORD exitCode = 1;
    GetExitCodeThread(handle.Get(), &exitCode);
    return exitCode == 0;
}

}  // namespace tavo::jvm
