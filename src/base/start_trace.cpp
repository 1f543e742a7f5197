#include "base/start_trace.h"

#include "base/environment_text.h"
#include "base/standard_error.h"
#include "text/launcher/console_twin.h"
#include "base/win_handles.h"
#include "text/trace/trace_text.h"

// The seam the JNIEnv units declare: the start trace is this floor's.
std::atomic<bool> tavo::jni::trace_detail::enabled{false};

namespace tavo::base {

namespace {

// Written once by OpenStartTrace before any other thread exists, then only read.
struct TraceFile {
    // At the process's end no line may go to a handle that is closed (and
    // whose value may already name another object).
    ~TraceFile() { jni::trace_detail::enabled.store(false, std::memory_order_relaxed); }

    UniqueFile file;
    unsigned long long startOffsetMs = 0;  // process start to the opening
    LARGE_INTEGER openedAt{};
    LARGE_INTEGER frequency{};
};
TraceFile traceFile;
// "-" in the console twin: the lines go to standard error instead.
bool traceToStandardError = false;

unsigned long long FileTimeValue(const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

unsigned long long MillisecondsSinceProcessStart() {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    const unsigned long long ticks = static_cast<unsigned long long>(now.QuadPart - traceFile.openedAt.QuadPart);
    return traceFile.startOffsetMs + ticks * 1000 / static_cast<unsigned long long>(traceFile.frequency.QuadPart);
}

}  // namespace

void OpenStartTrace() {
    const std::wstring path = EnvironmentValue(L"TAVO_LAUNCHER_TRACE");
    if (path.empty()) return;
    // "-" names standard error, which only the console twin has.
    const bool toStandardError = path.size() == 1 && path[0] == L'-';
    if (toStandardError && !text::kConsoleTwin) return;
    if (toStandardError) {
        traceToStandardError = true;
    } else {
        // Append access, and read access for the lock that keeps each line whole.
        traceFile.file = UniqueFile(::CreateFileW(path.c_str(), FILE_APPEND_DATA | GENERIC_READ,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!traceFile.file) return;
    }

    FILETIME created, exited, kernel, user, now;
    ::GetSystemTimeAsFileTime(&now);
    if (::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user) &&
        FileTimeValue(now) > FileTimeValue(created)) {
        traceFile.startOffsetMs = (FileTimeValue(now) - FileTimeValue(created)) / 10000;
    }
    ::QueryPerformanceFrequency(&traceFile.frequency);
    ::QueryPerformanceCounter(&traceFile.openedAt);
    jni::trace_detail::enabled.store(true, std::memory_order_relaxed);
}

namespace {
// Launchers tracing into one file take turns through a lock on a byte far
// beyond any trace's end: appending alone keeps lines whole on Windows, not
// on every system that runs Windows programs.
constexpr DWORD kTurnOffsetHigh = 0x7FFFFFFF;
// A launcher holds its turn for one write. One held longer (by another
// program, or a launcher stopped in a debugger) must not hold up the start:
// past this wait the trace stops.
constexpr DWORD kTurnWaitMs = 1000;

bool Append(HANDLE file, const std::string& line) {
    LARGE_INTEGER end = {};
    DWORD written = 0;
    return ::SetFilePointerEx(file, end, nullptr, FILE_END) &&
           ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
}

// Waits for the turn, polling, at most kTurnWaitMs.
bool TakeTurn(HANDLE file, OVERLAPPED& turn) {
    const DWORD started = ::GetTickCount();
    while (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &turn)) {
        if (::GetLastError() != ERROR_LOCK_VIOLATION || ::GetTickCount() - started >= kTurnWaitMs) return false;
        ::Sleep(1);
    }
    return true;
}

bool AppendWhole(const std::string& line) {
    HANDLE file = traceFile.file.Get();
    OVERLAPPED turn = {};
    turn.OffsetHigh = kTurnOffsetHigh;
    if (!TakeTurn(file, turn)) return false;
    const bool done = Append(file, line);
    ::UnlockFileEx(file, 0, 1, 0, &turn);
    return done;
}

bool WriteTraceLine(const std::string& line) {
    if constexpr (text::kConsoleTwin) {
        if (traceToStandardError) return WriteStandardError(line);
    }
    return AppendWhole(line);
}
}  // namespace

}  // namespace tavo::base

void tavo::jni::Trace(std::initializer_list<text::TracePiece> pieces) {
    if (Tracing()) Trace(text::JoinTracePieces(pieces));
}

void tavo::jni::Trace(const std::wstring& text) {
    if (!Tracing()) return;
    using namespace tavo::base;
    if (!WriteTraceLine(text::TraceLineUtf8(MillisecondsSinceProcessStart(), ::GetCurrentProcessId(), text))) {
        trace_detail::enabled.store(false, std::memory_order_relaxed);
    }
}
