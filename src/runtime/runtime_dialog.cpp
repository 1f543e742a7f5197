#include "runtime/runtime_dialog.h"

#include "base/start_trace.h"
#include "resources/resource_ids.h"
#include "runtime/vm_library.h"
#include "text/paths/path_rules.h"
#include "ui/dialog_layout.h"
#include "ui/string_table.h"

#include <shlobj.h>

namespace tavo::runtime {

RuntimeNotFoundDialog::RuntimeNotFoundDialog(std::wstring message, config::JvmType vmType,
                                             const RuntimePickCheck* check)
    : message(std::move(message)), vmType(vmType), check_(check) {}

INT_PTR RuntimeNotFoundDialog::ShowModal(HWND parent) {
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_RUNTIME_NOT_FOUND), parent,
                                           &DialogProc, reinterpret_cast<LPARAM>(this));
    shell_.reset();
    return result == IDOK || result == IDCANCEL ? result : -1;
}

INT_PTR CALLBACK RuntimeNotFoundDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        reinterpret_cast<RuntimeNotFoundDialog*>(lParam)->Initialize(dialog);
        // The dialog manager is not asked to set the initial focus.
        return FALSE;
    }
    auto* self = reinterpret_cast<RuntimeNotFoundDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self || message != WM_COMMAND) return FALSE;
    self->Command(dialog, LOWORD(wParam));
    return TRUE;
}

void RuntimeNotFoundDialog::Initialize(HWND dialog) {
    const HWND linkWindow = GetDlgItem(dialog, IDC_DOWNLOAD_LINK);
    // The link takes its address from the control's text.
    if (!downloadUrl.empty()) SetWindowTextW(linkWindow, downloadUrl.c_str());
    if (!link.NormalFont()) link.SetNormalFont(reinterpret_cast<HFONT>(SendMessageW(linkWindow, WM_GETFONT, 0, 0)));
    // A link that cannot be subclassed stays the address as plain text, which
    // still tells where to get a runtime.
    static_cast<void>(link.Attach(linkWindow));
    SetDlgItemTextW(dialog, IDC_RUNTIME_MESSAGE, message.c_str());
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    // A long requirement text, another font or another screen resolution
    // may need more room than the template gives.
    ui::WidenToFitText(dialog, IDC_DOWNLOAD_LINK, ui::ControlRect(dialog, IDC_RUNTIME_MESSAGE).right);
    ui::GrowToFitText(dialog, IDC_RUNTIME_MESSAGE);
    ui::GrowToFitText(dialog, IDC_DOWNLOAD_LINK);
    ui::GrowToFitText(dialog, IDC_BROWSE_HINT);
    ui::CentreDialog(dialog);
}

void RuntimeNotFoundDialog::Command(HWND dialog, int id) {
    switch (id) {
    case IDOK:
        // Also Enter, an accelerator or another program can send IDOK,
        // whether or not the button is enabled.
        if (usable_) EndDialog(dialog, IDOK);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case IDC_BROWSE_RUNTIME:
        BrowseForRuntime(dialog);
        break;
    default:
        break;
    }
}

void RuntimeNotFoundDialog::BrowseForRuntime(HWND dialog) {
    if (!shell_) shell_.emplace();
    std::wstring folder;
    if (!shell_->BrowseForFolder(dialog, ui::LoadMessageText(kMsgBrowseTitle),
                                 BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON, folder)) {
        return;
    }
    SetDlgItemTextW(dialog, IDC_RUNTIME_FOLDER, folder.c_str());
    chosenFolder = folder.empty() ? folder : text::WithTrailingBackslash(folder);
    vmLibraryPath = chosenFolder.empty() ? std::wstring() : FindVmLibrary(chosenFolder, vmType).path;
    // A folder without a VM library is no runtime and needs no reason.
    const std::wstring refusal =
        vmLibraryPath.empty() || !check_ ? std::wstring() : check_->Refusal(chosenFolder, vmLibraryPath);
    SetDlgItemTextW(dialog, IDC_PICK_REFUSAL, refusal.c_str());
    ui::GrowToFitText(dialog, IDC_PICK_REFUSAL);
    // Drawn again whole: the group box around the reason does not paint
    // over what was drawn inside it, so its old bottom edge would stay
    // beside a taller reason, and marks of a longer one beside a shorter.
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    usable_ = !vmLibraryPath.empty() && refusal.empty();
    EnableWindow(GetDlgItem(dialog, IDOK), usable_);
    if (jni::Tracing()) {
        jni::Trace({"dialog pick \"", chosenFolder, usable_ ? "\": accepted" : "\": refused: ",
                    vmLibraryPath.empty() ? text::TracePiece("no VM library") : text::TracePiece(refusal)});
    }
}

}  // namespace tavo::runtime
