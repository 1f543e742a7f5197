#include "report/exception_dialog.h"

#include "jni/stack_trace_text.h"
#include "resources/resource_ids.h"
#include "ui/dialog_layout.h"

namespace tavo::report {

INT_PTR UncaughtExceptionDialog::Run(HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_UNCAUGHT_EXCEPTION), owner, Procedure,
                           reinterpret_cast<LPARAM>(this));
}

void UncaughtExceptionDialog::Initialize(HWND dialog) {
    const HWND trace = GetDlgItem(dialog, IDC_EXCEPTION_TRACE);
    SetWindowTextW(trace, stackTrace_.c_str());
    SendMessageW(trace, EM_SETREADONLY, TRUE, 0);
    ui::CentreDialog(dialog);
    resizer_.Attach(dialog, {{IDC_EXCEPTION_GROUP, ui::kGrowRight | ui::kGrowDown},
                             {IDC_EXCEPTION_INTRO, ui::kGrowRight},
                             {IDC_EXCEPTION_WARNING, ui::kGrowRight | ui::kMoveDown},
                             {IDC_EXCEPTION_CHOICE, ui::kGrowRight | ui::kMoveDown},
                             {IDC_EXCEPTION_TRACE, ui::kGrowRight | ui::kGrowDown},
                             {IDOK, ui::kMoveRight | ui::kMoveDown},
                             {IDCANCEL, ui::kMoveRight | ui::kMoveDown}});
}

INT_PTR CALLBACK UncaughtExceptionDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<UncaughtExceptionDialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->Initialize(dialog);
        return TRUE;
    }
    // Messages before WM_INITDIALOG (WM_GETMINMAXINFO among them) find no
    // dialog object yet.
    auto* self = reinterpret_cast<UncaughtExceptionDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) return FALSE;
    switch (message) {
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) self->resizer_.Resize(LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_GETMINMAXINFO:
            self->resizer_.LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

bool ReportUncaughtException(JNIEnv* env, jthrowable throwable) {
    std::wstring trace = jni::TakeUncaughtStackTrace(env, throwable);
    if (trace.empty()) return false;
    UncaughtExceptionDialog dialog(std::move(trace));
    return dialog.Run(GetActiveWindow()) != IDOK;
}

}  // namespace tavo::report
