#include "instance/single_instance.h"

#include "base/start_trace.h"
#include "config/settings_paths.h"
#include "instance/argument_lock.h"
#include "instance/handover_listener.h"
#include "instance/instance_name.h"
#include "instance/shared_block.h"
#include "launcher/launcher_app.h"

#include <windows.h>

namespace {

// A would-be primary whose set-up failed runs as an ordinary start and lets
// go of the names, so that a later start can be the primary instead.
bool RunAlone(LauncherApp& app) {
    app.singleInstanceActive = false;
    app.isPrimaryInstance = false;
    app.listenerThread.Reset();
    app.handoverEvent.Reset();
    app.sharedBlock.Reset();
    app.sharedMapping.Reset();
    return true;
}

void CreateHandoverEvent(LauncherApp& app, const std::wstring& objectName) {
    app.handoverEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, (objectName + kHandoverEventSuffix).c_str()));
    // Only this primary creates the event: one that existed already belongs
    // to another process, which could open the hand-over before main. An
    // event of its own keeps the same order.
    if (app.handoverEvent && GetLastError() == ERROR_ALREADY_EXISTS) {
        app.handoverEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
}

// A view the whole block of which can be read and written (a view mapped
// for writing is writable): a mapping of that name made by another program
// may have reserved its pages only.
bool ViewHoldsBlock(const void* view) {
    MEMORY_BASIC_INFORMATION region = {};
    return VirtualQuery(view, &region, sizeof region) == sizeof region && region.State == MEM_COMMIT &&
           region.RegionSize >= kSharedBlockSize;
}

void TraceHandoverFailure(const wchar_t* reason) {
    if (Tracing()) Trace(std::wstring(L"single instance: ") + reason);
}

// The primary stores its process and its message, then its listener stores
// its thread once that can take messages: a zero word means that the
// listener is not there yet, and this start waits a bounded moment for it.
// Once all three are there the listener thread must run in the primary's
// process; a listener that has ended does not come back.
bool AwaitListener(volatile std::uint32_t* words) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD thread = words[kListenerThreadWord];
        const DWORD process = words[kPrimaryProcessWord];
        if (thread && process && words[kHandoverMessageWord]) {
            UniqueHandle listener(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread));
            // A thread that may not be opened (another user's) is taken on trust.
            if (!listener) return GetLastError() == ERROR_ACCESS_DENIED;
            return GetProcessIdOfThread(listener.Get()) == process;
        }
        if (GetTickCount() - start >= kHandoverWaitMs) return false;
        Sleep(10);
    }
}

bool SetUpPrimary(LauncherApp& app, const std::wstring& objectName) {
    // Without the event the hand-over never opens: requests wait unanswered.
    CreateHandoverEvent(app, objectName);
    volatile std::uint32_t* words = SharedBlockWords(app.sharedBlock.Get());
    const UINT request = RegisterWindowMessageW(objectName.c_str());
    app.receiptMessage = RegisterWindowMessageW((objectName + kReceiptMessageSuffix).c_str());
    if (!request || !app.receiptMessage) return RunAlone(app);
    words[kHandoverMessageWord] = request;
    words[kPrimaryProcessWord] = GetCurrentProcessId();
    // The listener stores its own thread id in the block once it can take
    // messages.
    app.listenerThread.Reset(CreateThread(nullptr, 0, ListenerThreadMain, &app, 0, nullptr));
    if (!app.listenerThread) return RunAlone(app);
    return true;
}

// Writes this start's arguments into the block and posts the request to the
// primary's listener, one start at a time.
bool HandOver(LauncherApp& app, const std::wstring& objectName) {
    void* block = const_cast<void*>(app.sharedBlock.Get());
    volatile std::uint32_t* words = SharedBlockWords(block);
    if (!AwaitListener(words)) {
        TraceHandoverFailure(L"no listener");
        return false;
    }
    app.primaryProcess.Reset(OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, words[kPrimaryProcessWord]));
    const ArgumentLock lock(objectName, app.primaryProcess.Get());
    if (lock.PrimaryEnded()) return false;
    if (lock.TimedOut()) {
        TraceHandoverFailure(L"lock timed out");
        return false;
    }
    if (!WriteForwardedArguments(block, app.arguments)) return false;
    if (!PostThreadMessageW(words[kListenerThreadWord], words[kHandoverMessageWord], GetCurrentThreadId(), 0)) {
        return false;
    }
    if (!lock.AwaitReceipt()) {
        TraceHandoverFailure(L"no receipt");
        return false;
    }
    return true;
}

}  // namespace

bool SetupSingleInstance(LauncherApp& app) {
    if (app.settings.serviceMode || !app.settings.singleInstance) return true;
    std::wstring modulePath;
    if (!ModulePath(modulePath)) return false;
    app.singleInstanceActive = true;
    const std::wstring objectName = InstanceObjectName(modulePath);
    app.sharedMapping.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                               static_cast<DWORD>(kSharedBlockSize), objectName.c_str()));
    if (!app.sharedMapping) return RunAlone(app);
    // The block did not exist before: this start is the primary.
    app.isPrimaryInstance = GetLastError() == 0;
    app.sharedBlock.Reset(MapViewOfFile(app.sharedMapping.Get(), FILE_MAP_WRITE, 0, 0, 0));
    if (!app.sharedBlock || !ViewHoldsBlock(app.sharedBlock.Get())) return RunAlone(app);
    return app.isPrimaryInstance ? SetUpPrimary(app, objectName) : HandOver(app, objectName);
}

void StopSingleInstance(LauncherApp& app, bool refuseWaitingStarts) {
    // No worker attaches to the VM from here on.
    app.handoverGate.Close();
    if (app.singleInstanceActive) {
        if (app.isPrimaryInstance && app.listenerThread) {
            // The listener may not have its queue yet: post until it has ended.
            const DWORD listener = GetThreadId(app.listenerThread.Get());
            const WPARAM quit = refuseWaitingStarts ? kRefuseWaitingStarts : 0;
            do {
                PostThreadMessageW(listener, WM_QUIT, quit, 0);
            } while (WaitForSingleObject(app.listenerThread.Get(), 10) == WAIT_TIMEOUT);
            app.listenerThread.Reset();
        }
        app.sharedBlock.Reset();
        app.sharedMapping.Reset();
        app.singleInstanceActive = false;
    }
    app.handoverEvent.Reset();
}
