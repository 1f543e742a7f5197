#include "launcher_driver.h"

#include "base/win_handles.h"
#include "dialog_drive.h"
#include "test_paths.h"
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace tavo::base;

namespace e2e {
namespace {

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW((folder + L"*").c_str(), &found));
    if (search) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search.Get(), &found));
    }
    RemoveDirectoryW(folder.c_str());
}

// GetWindowTextW reads a window of another process from what the system
// keeps of it, without a message: a launcher thread that does not pump (one
// that waits for the Java thread, say) never stalls the watcher.
// WindowTextOf in dialog_drive.h sends WM_GETTEXT, for controls that keep
// their own text.
std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(GetWindowTextW(window, &text[0], length + 1));
    return text;
}

// The launcher's processes as the system counts them: the launcher runs in a
// job of its own, which its children and theirs join as they start, and the
// job's port reports every process that joined, however briefly it lived.
class ProcessFamily {
public:
    ProcessFamily()
        : job_(CreateJobObjectW(nullptr, nullptr)), port_(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1)) {
        JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {};
        association.CompletionKey = job_.Get();
        association.CompletionPort = port_.Get();
        ready_ = job_ && port_ &&
                 SetInformationJobObject(job_.Get(), JobObjectAssociateCompletionPortInformation, &association,
                                         sizeof association);
    }

    // The process, created suspended, joins the job.
    bool Adopt(HANDLE process) const { return ready_ && AssignProcessToJobObject(job_.Get(), process); }
    // Adds the processes that joined since the last call.
    void Collect(std::set<DWORD>& processes) const {
        DWORD message = 0;
        ULONG_PTR key = 0;
        OVERLAPPED* data = nullptr;
        while (GetQueuedCompletionStatus(port_.Get(), &message, &key, &data, 0)) {
            if (message == JOB_OBJECT_MSG_NEW_PROCESS) processes.insert(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(data)));
        }
    }
    void Terminate(UINT exitCode) const { TerminateJobObject(job_.Get(), exitCode); }

private:
    UniqueHandle job_;
    UniqueHandle port_;
    bool ready_ = false;
};

// The text of a message box: its text control (0xFFFF on Windows and Wine).
bool MessageBoxText(HWND dialog, std::wstring& text) {
    HWND label = GetDlgItem(dialog, 0xFFFF);
    if (!label) return false;
    text = WindowText(label);
    return true;
}

class WindowWatcher {
public:
    WindowWatcher(const ProcessFamily& family, const RunOptions& options, RunResult& result)
        : family_(family), options_(options), result_(result) {}

    void Scan() {
        family_.Collect(result_.processes);
        EnumWindows(&WindowWatcher::Visit, reinterpret_cast<LPARAM>(this));
    }

private:
    static BOOL CALLBACK Visit(HWND window, LPARAM self) {
        reinterpret_cast<WindowWatcher*>(self)->Handle(window);
        return TRUE;
    }

    void Handle(HWND window) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (!result_.processes.count(owner)) return;
        result_.windows.insert(window);
        if (!IsWindowVisible(window) || handled_.count(window)) return;
        if (WindowClass(window) != L"#32770") {
            if (options_.onWindow) options_.onWindow(window);
            return;
        }
        std::wstring text;
        if (MessageBoxText(window, text)) {
            const auto now = std::chrono::steady_clock::now();
            const auto [box, first] = boxesUp_.emplace(window, now);
            if (first) {
                MessageBoxRecord record;
                record.text = text;
                record.caption = WindowText(window);
                record.owner = GetWindow(window, GW_OWNER);
                result_.messageBoxes.push_back(record);
            }
            if (now - box->second < options_.messageBoxHold) return;
            handled_.insert(window);
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(options_.messageBoxButton, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, options_.messageBoxButton)));
            return;
        }
        if (options_.onDialog && options_.onDialog(window)) {
            handled_.insert(window);
            return;
        }
        handled_.insert(window);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

    const ProcessFamily& family_;
    const RunOptions& options_;
    RunResult& result_;
    std::set<HWND> handled_;
    std::map<HWND, std::chrono::steady_clock::time_point> boxesUp_;  // when each box was first seen
};

std::vector<wchar_t> EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& overrides) {
    std::vector<std::wstring> variables;
    wchar_t* current = GetEnvironmentStringsW();
    for (const wchar_t* p = current; *p; p += wcslen(p) + 1) variables.emplace_back(p);
    FreeEnvironmentStringsW(current);
    for (const auto& [name, value] : overrides) {
        const std::wstring prefix = name + L"=";
        for (auto it = variables.begin(); it != variables.end();) {
            it = _wcsnicmp(it->c_str(), prefix.c_str(), prefix.size()) == 0 ? variables.erase(it) : it + 1;
        }
        variables.push_back(prefix + value);
    }
    std::vector<wchar_t> block;
    for (const std::wstring& variable : variables) block.insert(block.end(), variable.c_str(), variable.c_str() + variable.size() + 1);
    block.push_back(L'\0');
    return block;
}


// The three standard handles of a started program as pipes: the program's
// ends are inheritable, this process's ends are served by threads.
class StandardPipes {
public:
    StandardPipes() = default;
    StandardPipes(const StandardPipes&) = delete;
    StandardPipes& operator=(const StandardPipes&) = delete;
    ~StandardPipes() {
        std::string ignored;
        Finish(ignored, ignored);
        for (HANDLE h : {inRead_, outWrite_, errWrite_}) CloseOne(h);
    }

    bool Open(STARTUPINFOW& startup) {
        SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
        if (!CreatePipe(&inRead_, &inWrite_, &inheritable, 0) || !CreatePipe(&outRead_, &outWrite_, &inheritable, 0) ||
            !CreatePipe(&errRead_, &errWrite_, &inheritable, 0))
            return false;
        for (HANDLE own : {inWrite_, outRead_, errRead_}) SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = inRead_;
        startup.hStdOutput = outWrite_;
        startup.hStdError = errWrite_;
        return true;
    }

    // The program runs: this process's copies of its ends go, so that the
    // readers see the end when the program's processes have all ended.
    void Start(const std::string& input) {
        for (HANDLE* h : {&inRead_, &outWrite_, &errWrite_}) {
            CloseOne(*h);
            *h = nullptr;
        }
        writer_ = std::thread([this, input] {
            DWORD written = 0;
            if (!input.empty()) WriteFile(inWrite_, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
            CloseOne(inWrite_);
            inWrite_ = nullptr;
        });
        outReader_ = std::thread([this] { ReadAll(outRead_, out_); });
        errReader_ = std::thread([this] { ReadAll(errRead_, err_); });
    }

    void Finish(std::string& out, std::string& err) {
        for (std::thread* t : {&writer_, &outReader_, &errReader_}) {
            if (t->joinable()) t->join();
        }
        for (HANDLE* h : {&inWrite_, &outRead_, &errRead_}) {
            CloseOne(*h);
            *h = nullptr;
        }
        out = out_;
        err = err_;
    }

private:
    static void CloseOne(HANDLE h) {
        if (h) CloseHandle(h);
    }
    static void ReadAll(HANDLE pipe, std::string& bytes) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    }

    HANDLE inRead_ = nullptr, inWrite_ = nullptr, outRead_ = nullptr, outWrite_ = nullptr, errRead_ = nullptr,
           errWrite_ = nullptr;
    std::thread writer_, outReader_, errReader_;
    std::string out_, err_;
};

// The test's console as the standard handles of a started program.
class ConsoleHandles {
public:
    ConsoleHandles() = default;
    ConsoleHandles(const ConsoleHandles&) = delete;
    ConsoleHandles& operator=(const ConsoleHandles&) = delete;
    ~ConsoleHandles() {
        for (HANDLE h : {input_, output_}) {
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
    }

    bool Open(STARTUPINFOW& startup) {
        SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
        input_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                             OPEN_EXISTING, 0, nullptr);
        output_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inheritable, OPEN_EXISTING, 0, nullptr);
        if (input_ == INVALID_HANDLE_VALUE || output_ == INVALID_HANDLE_VALUE) return false;
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = input_;
        startup.hStdOutput = output_;
        startup.hStdError = output_;
        return true;
    }

private:
    HANDLE input_ = INVALID_HANDLE_VALUE, output_ = INVALID_HANDLE_VALUE;
};

}  // namespace

TempFolder::TempFolder() {
    static LONG counter = 0;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    for (;;) {
        path_ = std::wstring(base) + L"tavo-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(InterlockedIncrement(&counter)) + L"\\";
        if (CreateDirectoryW(path_.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot create a temporary folder";
            break;
        }
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void CreateParentFolders(const std::wstring& filePath) {
    for (size_t slash = filePath.find(L'\\', 3); slash != std::wstring::npos; slash = filePath.find(L'\\', slash + 1)) {
        CreateDirectoryW(filePath.substr(0, slash).c_str(), nullptr);
    }
}

void WriteBinaryFile(const std::wstring& path, const std::string& bytes) {
    CreateParentFolders(path);
    const UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << "cannot write " << ToUtf8(path);
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void WriteTextFile(const std::wstring& path, const std::wstring& text) {
    bool ascii = true;
    for (wchar_t c : text) ascii = ascii && c < 0x80;
    if (ascii) {
        WriteBinaryFile(path, std::string(text.begin(), text.end()));
        return;
    }
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    WriteBinaryFile(path, bytes);
}

std::string ReadBinaryFile(const std::wstring& path) {
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

std::wstring ReadUtf16File(const std::wstring& path) {
    const std::string bytes = ReadBinaryFile(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

void CopyFileTo(const std::wstring& from, const std::wstring& to) {
    CreateParentFolders(to);
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE))
        << "cannot copy " << ToUtf8(from) << " to " << ToUtf8(to) << " (error " << GetLastError() << ")";
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring BinFile(const std::wstring& name) { return std::wstring(testpaths::kBinDir) + L"\\" + name; }
std::wstring TwinBinFile(const std::wstring& name) { return std::wstring(testpaths::kTwinBinDir) + L"\\" + name; }
std::wstring LauncherExe() { return BinFile(L"launcher.exe"); }
std::wstring Launcher64Exe() { return TwinBinFile(L"launcher64.exe"); }
std::wstring LauncherConsoleExe() { return BinFile(L"launcherc.exe"); }
std::wstring Launcher64ConsoleExe() { return TwinBinFile(L"launcher64c.exe"); }

std::vector<std::wstring> RunResult::MessageTexts() const {
    std::vector<std::wstring> texts;
    for (const MessageBoxRecord& box : messageBoxes) texts.push_back(box.text);
    return texts;
}

RunResult RunProgram(const std::wstring& exePath, const std::wstring& commandLine, const RunOptions& options) {
    RunResult result;
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    std::vector<wchar_t> environment;
    if (!options.environment.empty()) environment = EnvironmentBlock(options.environment);
    const std::wstring directory = options.currentDirectory.empty() ? exePath.substr(0, exePath.rfind(L'\\'))
                                                                     : options.currentDirectory;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    StandardPipes pipes;
    if (options.pipes && !pipes.Open(startup)) {
        ADD_FAILURE() << "cannot create the pipes (error " << GetLastError() << ")";
        return result;
    }
    ConsoleHandles console;
    if (options.consoleHandles && !console.Open(startup)) {
        ADD_FAILURE() << "cannot open the console (error " << GetLastError() << ")";
        return result;
    }
    const ProcessFamily family;
    ProcessInformation process;
    if (!CreateProcessW(exePath.c_str(), line.data(), nullptr, nullptr, options.pipes || options.consoleHandles,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED | options.consoleFlags,
                        environment.empty() ? nullptr : environment.data(), directory.c_str(), &startup,
                        process.Put())) {
        ADD_FAILURE() << "cannot start " << ToUtf8(exePath) << " (error " << GetLastError() << ")";
        return result;
    }
    if (!family.Adopt(process.Process())) {
        ADD_FAILURE() << "cannot watch the processes of " << ToUtf8(exePath) << " (error " << GetLastError() << ")";
        TerminateProcess(process.Process(), 0xDEAD);
        return result;
    }
    result.processes.insert(process.ProcessId());
    ResumeThread(process.Thread());
    if (options.pipes) pipes.Start(options.standardInput);
    if (options.onStarted) options.onStarted();
    WindowWatcher watcher(family, options, result);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(options.timeout.count());
    while (WaitForSingleObject(process.Process(), 15) == WAIT_TIMEOUT) {
        if (GetTickCount64() > deadline || (options.endWhen && options.endWhen())) {
            result.timedOut = true;
            family.Terminate(0xDEAD);
            WaitForSingleObject(process.Process(), 5000);
            break;
        }
        watcher.Scan();
    }
    family.Collect(result.processes);
    GetExitCodeProcess(process.Process(), &result.exitCode);
    if (options.pipes) pipes.Finish(result.standardOutput, result.standardError);
    return result;
}

LauncherSandbox::LauncherSandbox(const std::wstring& name, const std::wstring& exe, const std::wstring& extension)
    : exePath_(folder_ / (name + L"." + extension)) {
    CopyFileTo(exe, exePath_);
}

std::wstring LauncherSandbox::IniPath() const { return exePath_.substr(0, exePath_.size() - 3) + L"ini"; }

void LauncherSandbox::WriteIni(const std::wstring& text) const { WriteTextFile(IniPath(), text); }

void LauncherSandbox::WriteFile(const std::wstring& relative, const std::wstring& text) const {
    WriteTextFile(folder_ / relative, text);
}

RunResult LauncherSandbox::Run(const RunOptions& options) const {
    std::wstring commandLine = options.commandLine;
    if (commandLine.empty()) {
        commandLine = L"\"" + exePath_ + L"\"";
        if (!options.arguments.empty()) commandLine += L" " + options.arguments;
    }
    return RunProgram(exePath_, commandLine, options);
}

long long Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long Milliseconds(long long ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return ticks * 1000 / frequency.QuadPart;
}

std::wstring LauncherMessage(unsigned id, const std::wstring& exe) {
    const UniqueModule module(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) return {};
    wchar_t buffer[1024];
    const int length = LoadStringW(module.Get(), id, buffer, 1024);
    return std::wstring(buffer, static_cast<size_t>(length > 0 ? length : 0));
}

}  // namespace e2e
