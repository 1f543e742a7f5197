// The dialog shown when no Java runtime is found: it names the required
// runtime, links to the Java download page and lets the user pick the
// folder of an installed runtime.
#pragma once

#include "config/launcher_settings.h"
#include "ui/hyperlink_control.h"
#include "ui/shell_calls.h"

#include <optional>
#include <string>

class RuntimeNotFoundDialog {
public:
    RuntimeNotFoundDialog(std::wstring message, JvmType vmType);

    // Runs dialog 201 of the executable, owned by parent (may be null):
    // IDOK, IDCANCEL, or -1 when the dialog cannot be created. It ends with
    // IDOK only when the folder picked last holds a VM library.
    INT_PTR ShowModal(HWND parent);

    // Shown above the download link.
    std::wstring message;
    // Which VM library a picked folder must hold.
    JvmType vmType;
    // The folder picked last, ending in a backslash; empty before a pick.
    std::wstring chosenFolder;
    // The VM library of that folder; empty when it has none.
    std::wstring vmLibraryPath;
    HyperlinkControl link;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Initialize(HWND dialog);
    void Command(HWND dialog, int id);
    void BrowseForRuntime(HWND dialog);

    // Bound at the first browse, released when the dialog ends.
    std::optional<ShellCalls> shell_;
};
