// The dialog shown when no Java runtime is found: it names the required
// runtime, links to the Java download page and lets the user pick the
// folder of an installed runtime.
#pragma once

#include "config/launcher_settings.h"
#include "ui/hyperlink_control.h"
#include "ui/shell_calls.h"

#include <optional>
#include <string>

namespace tavo::runtime {

// Says why a runtime the user picked cannot be used, in one line for the
// dialog; empty when it can be. home ends in a backslash and holds the VM
// library vmLibraryPath.
class RuntimePickCheck {
public:
    virtual std::wstring Refusal(const std::wstring& home, const std::wstring& vmLibraryPath) const = 0;

protected:
    ~RuntimePickCheck() = default;
};

class RuntimeNotFoundDialog {
public:
    // check, when given, must outlive ShowModal.
    RuntimeNotFoundDialog(std::wstring message, config::JvmType vmType, const RuntimePickCheck* check = nullptr);

    // Runs dialog 201 of the executable, owned by parent (may be null):
    // IDOK, IDCANCEL, or -1 when the dialog cannot be created. It ends with
    // IDOK only when the folder picked last holds a VM library that the
    // check does not refuse. Each pick is traced: refused, with the
    // dialog's reason, or accepted.
    INT_PTR ShowModal(HWND parent);

    // Shown above the download link.
    std::wstring message;
    // Which VM library a picked folder must hold.
    config::JvmType vmType;
    // Shown and opened by the link in place of the template's address
    // when not empty.
    std::wstring downloadUrl;
    // The folder picked last, ending in a backslash; empty before a pick.
    std::wstring chosenFolder;
    // The VM library of that folder; empty when it has none.
    std::wstring vmLibraryPath;
    ui::HyperlinkControl link;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Initialize(HWND dialog);
    void Command(HWND dialog, int id);
    void BrowseForRuntime(HWND dialog);

    const RuntimePickCheck* check_;
    // The last pick holds a VM library that the check did not refuse.
    bool usable_ = false;
    // Bound at the first browse, released when the dialog ends.
    std::optional<ui::ShellCalls> shell_;
};

}  // namespace tavo::runtime
