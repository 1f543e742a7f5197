// The shell calls of the runtime dialog and its link: the folder browser and
// opening an address with its default handler. shell32 and ole32 are bound
// at run time, so a start that finds its runtime never loads them.
#pragma once

#include "base/system_library.h"

#include <string>

namespace tavo::ui {

class ShellCalls {
public:
    // Loads the libraries and enters a single-threaded COM apartment on the
    // calling thread, which the shell's handlers and folder browser expect.
    ShellCalls();
    // Leaves the apartment again when it was entered here.
    ~ShellCalls();
    ShellCalls(const ShellCalls&) = delete;
    ShellCalls& operator=(const ShellCalls&) = delete;

    // SHBrowseForFolderW rooted at the desktop, without callback; an empty
    // title shows none. False when the user cancelled (or the shell is
    // missing). Otherwise path is the picked folder's file-system path, empty
    // when it has none.
    [[nodiscard]] bool BrowseForFolder(HWND owner, const std::wstring& title, unsigned flags, std::wstring& path) const;
    // Opens the target with its default handler ("open", SW_SHOWNORMAL) and
    // returns once the shell has done so; false when that failed (or the
    // shell is missing).
    [[nodiscard]] bool Open(const std::wstring& target) const;

private:
    base::SystemLibrary shell32_{L"shell32.dll"};
    base::SystemLibrary ole32_{L"ole32.dll"};
    bool leaveApartment_ = false;
};

}  // namespace tavo::ui
