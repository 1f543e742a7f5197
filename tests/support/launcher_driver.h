// End-to-end driver: lays out a fresh folder with a copy of the built
// launcher and its INI, starts it, watches its top-level windows while it
// runs, records every message box and answers it, and reports the full
// 32-bit exit code. Shared by all end-to-end tests.
#pragma once

#include "ini_builder.h"
#include "resources/resource_ids.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace e2e {

// A fresh temporary folder, removed with everything in it on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in a backslash.
    const std::wstring& Path() const { return path_; }
    // Path + relative (backslash-separated) path.
    std::wstring operator/(const std::wstring& relative) const { return path_ + relative; }

private:
    std::wstring path_;
};

// Creates every missing folder of a file path.
void CreateParentFolders(const std::wstring& filePath);
// Writes a file (creating its folders); text is stored as UTF-8 without BOM
// unless it holds characters beyond ASCII, then as UTF-16LE with BOM, which
// the private-profile functions read as Unicode.
void WriteTextFile(const std::wstring& path, const std::wstring& text);
// Writes raw bytes (creating its folders).
void WriteBinaryFile(const std::wstring& path, const std::string& bytes);
std::string ReadBinaryFile(const std::wstring& path);
// A file of UTF-16 code units without BOM, as the test programs write them.
std::wstring ReadUtf16File(const std::wstring& path);
// Copies a file (creating the target's folders); fails the test when it cannot.
void CopyFileTo(const std::wstring& from, const std::wstring& to);
bool FileExists(const std::wstring& path);

// The built programs of this tree and of the other processor's tree.
std::wstring LauncherExe();    // launcher.exe
std::wstring Launcher64Exe();  // launcher64.exe (twin tree)
std::wstring LauncherConsoleExe();    // launcherc.exe, the console twin
std::wstring Launcher64ConsoleExe();  // launcher64c.exe (twin tree)
std::wstring BinFile(const std::wstring& name);      // this tree's bin folder + name
std::wstring TwinBinFile(const std::wstring& name);  // twin tree's bin folder + name

// One message box the launcher showed.
struct MessageBoxRecord {
    std::wstring text;
    std::wstring caption;
    HWND owner = nullptr;  // the box's owner window, if any
};

// A top-level dialog of the launcher other than a message box; the handler
// returns true when it dealt with the dialog (for example closed it).
using DialogHandler = std::function<bool(HWND dialog)>;
// Any other visible top-level window of the launcher's processes, shown to
// the handler at every look (about every 15 ms) while it is there.
using WindowHandler = std::function<void(HWND window)>;

struct RunOptions {
    std::wstring arguments;  // appended to the quoted program path
    // Replaces the whole command line (program token included) when set.
    std::wstring commandLine;
    // A bound for a run that does not end, generous for a loaded machine: a
    // run that ends is waited for only as long as it runs.
    std::chrono::milliseconds timeout{60000};
    int messageBoxButton = IDOK;  // button pressed in every message box
    // How long each message box stays up before its button is pressed.
    std::chrono::milliseconds messageBoxHold{0};
    DialogHandler onDialog;       // other dialogs; unhandled ones are closed with IDCANCEL
    WindowHandler onWindow;       // windows that are no dialogs
    std::wstring currentDirectory;  // empty: the launcher's folder
    // Extra environment variables (name, value) for the launcher process.
    std::vector<std::pair<std::wstring, std::wstring>> environment;
    // Standard handles: pipes when set, as a script that captures a console
    // program's output starts it. The text is written to standard input,
    // which is then closed; what comes out is in the result.
    bool pipes = false;
    std::string standardInput;
    // How a console program is started: CREATE_NO_WINDOW (a console without
    // window, as for a program whose output a script reads), or 0 to share
    // the test's own console.
    DWORD consoleFlags = CREATE_NO_WINDOW;
    // With consoleFlags 0: the standard handles are the test's console
    // itself (CONIN$, CONOUT$), whatever the test's own handles are.
    bool consoleHandles = false;
    // Called once the process started, on the test's thread.
    std::function<void()> onStarted;
    // Asked at every look, on the test's thread: once it returns true the
    // run is ended as at the timeout, for a state of a run that does not end
    // by itself.
    std::function<bool()> endWhen;
};

struct RunResult {
    DWORD exitCode = 0;
    // The run did not end by itself: it was ended at the timeout or once
    // endWhen held.
    bool timedOut = false;
    // The launcher and every process of its family (the processes it started
    // and theirs), each however briefly it ran.
    std::set<DWORD> processes;
    std::vector<MessageBoxRecord> messageBoxes;
    // Every top-level window of the launcher's processes seen, visible or not.
    std::set<HWND> windows;
    // With pipes: the bytes the processes wrote on standard output and error.
    std::string standardOutput;
    std::string standardError;
    std::vector<std::wstring> MessageTexts() const;
};

// A launcher laid out in a fresh folder: <folder>\<name>.exe with <name>.ini.
class LauncherSandbox {
public:
    // name: file name without extension; exe: the program to copy, as
    // <name>.<extension>.
    explicit LauncherSandbox(const std::wstring& name = L"launcher",
                             const std::wstring& exe = LauncherExe(), const std::wstring& extension = L"exe");

    const TempFolder& Folder() const { return folder_; }
    std::wstring ExePath() const { return exePath_; }
    std::wstring IniPath() const;
    void WriteIni(const std::wstring& text) const;
    // Any file below the folder.
    void WriteFile(const std::wstring& relative, const std::wstring& text) const;

    RunResult Run(const RunOptions& options = {}) const;

private:
    TempFolder folder_;
    std::wstring exePath_;
};

// Starts a program with a full command line and drives it as above.
RunResult RunProgram(const std::wstring& exePath, const std::wstring& commandLine,
                     const RunOptions& options);

// The performance counter (one clock for all processes, as in the test VM's
// log) and a span of it in milliseconds.
long long Now();
long long Milliseconds(long long ticks);

// Texts of the launcher's string table, read from the built executable.
std::wstring LauncherMessage(unsigned id, const std::wstring& exe = LauncherExe());

}  // namespace e2e
