// The report of an exception that main left uncaught, in dialog 231 "Java
// Fehler": its stack trace, with the choice between going on ("Ignorieren")
// and ending the application ("Stop").
#pragma once

#include "ui/dialog_resizer.h"

#include <jni.h>
#include <windows.h>

#include <string>

namespace tavo::report {

class UncaughtExceptionDialog {
public:
    explicit UncaughtExceptionDialog(std::wstring stackTrace) : stackTrace_(std::move(stackTrace)) {}
    UncaughtExceptionDialog(const UncaughtExceptionDialog&) = delete;
    UncaughtExceptionDialog& operator=(const UncaughtExceptionDialog&) = delete;

    // Runs the dialog modally over the owner (may be null). Returns IDOK for
    // "Ignorieren" and Enter, IDCANCEL for "Stop", Esc and the close box, -1
    // when the dialog could not be shown.
    INT_PTR Run(HWND owner);

private:
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Initialize(HWND dialog);

    const std::wstring stackTrace_;
    ui::DialogResizer resizer_;
};

// Shows the exception's stack trace in the dialog, owned by the calling
// thread's active window. True when the application is to stop: "Stop", Esc,
// the close box, or a dialog that could not be shown. False for
// "Ignorieren", and without a dialog when the trace is empty. Afterwards the
// exception is no longer pending; it has been printed on System.err.
[[nodiscard]] bool ReportUncaughtException(JNIEnv* env, jthrowable throwable);

}  // namespace tavo::report
