#include "report/uncaught_exception.h"

#include "jni/stack_trace_text.h"
#include "report/exception_dialog.h"

#include <windows.h>

bool ReportUncaughtException(JNIEnv* env, jthrowable throwable) {
    std::wstring trace = TakeUncaughtStackTrace(env, throwable);
    if (trace.empty()) return false;
    UncaughtExceptionDialog dialog(std::move(trace));
    return dialog.Run(GetActiveWindow()) != IDOK;
}
