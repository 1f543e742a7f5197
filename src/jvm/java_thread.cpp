#include "jvm/java_thread.h"

#include "jvm/main_class.h"
#include "jvm/vm_init_args.h"
#include "jvm/vm_loader.h"
#include "launcher/launcher_app.h"
#include "base/console_twin.h"
#include "base/win_handles.h"
#include "report/system_exit.h"
#include "report/uncaught_exception.h"
#include "splash/splash_screen.h"

#include <windows.h>

namespace {

DWORD WINAPI JavaThreadMain(void* parameter) {
    auto* app = static_cast<LauncherApp*>(parameter);
    if (!app) return 1;
    if (!CreateJavaVm(*app)) return 1;
    if (!RunMainClass(*app)) return 1;
    if (app->settings.serviceMode) DestroyJavaVm(*app);
    return 0;
}

// A thread that ends while attached still counts as running, and destroying
// the VM would wait for it for ever: a failed run lets go of the VM too.
bool DetachAfterFailure(LauncherApp& app) {
    app.javaVm->DetachCurrentThread();
    return false;
}

}  // namespace

int RunJavaThread(LauncherApp& app) {
    if (app.javaThreadStackSize == 0) app.javaThreadStackSize = DefaultJavaStackSize(app.JNI_GetDefaultJavaVMInitArgs);
    UniqueHandle thread(CreateThread(nullptr, app.javaThreadStackSize, JavaThreadMain, &app, 0, nullptr));
    if (!thread) return static_cast<int>(JavaThreadMain(&app));
    WaitForSingleObject(thread.Get(), INFINITE);
    DWORD exitCode = 1;
    GetExitCodeThread(thread.Get(), &exitCode);
    return static_cast<int>(exitCode);
}

bool RunMainClass(LauncherApp& app) {
    MainCall call;
    if (!PrepareMainCall(app.jniEnv, app.JVM_FindClassFromBootLoader, app.settings.mainClass, app.arguments, call)) {
        return DetachAfterFailure(app);
    }
    // From here on a primary instance passes later starts on to the
    // application; its workers attach to this VM.
    if (app.handoverEvent) {
        app.handoverGate.Open(app.javaVm);
        SetEvent(app.handoverEvent.Get());
    }
    CallMain(app.jniEnv, call);

    // Without the report an uncaught exception of main stays pending, and
    // the VM prints it when the thread lets go of it. The splash goes first.
    JNIEnv* env = app.jniEnv;
    if (jthrowable uncaught = env->ExceptionOccurred()) {
        if constexpr (kConsoleTwin) app.mainThrew = true;
        CloseSplashWindow(app);
        // The console twin has no report: the VM prints the exception.
        if (!kConsoleTwin && app.settings.failureCheck && ReportUncaughtException(env, uncaught)) {
            CallSystemExit(env);
        }
    }

    // A VM that admits IBM runtimes keeps this thread attached for good; only
    // the application ends the process then.
    if (app.settings.searchIbm || app.settings.favourIbm) Sleep(INFINITE);
    return app.javaVm->DetachCurrentThread() == JNI_OK;
}
