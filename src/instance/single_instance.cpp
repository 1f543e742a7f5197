#include "instance/single_instance.h"

#include "base/start_trace.h"
#include "config/launcher_settings.h"
#include "instance/argument_lock.h"
#include "instance/instance_name.h"
#include "text/decimal_text.h"
#include "text/instance/shared_block.h"

#include <windows.h>

namespace tavo::instance {

namespace {

// A view the whole block of which can be read and written (a view mapped
// for writing is writable): a mapping of that name made by another program
// may have reserved its pages only.
bool ViewHoldsBlock(const void* view) {
    MEMORY_BASIC_INFORMATION region = {};
    return VirtualQuery(view, &region, sizeof region) == sizeof region && region.State == MEM_COMMIT &&
           region.RegionSize >= text::kSharedBlockSize;
}

void TraceHandoverFailure(const char* reason) {
    if (jni::Tracing()) jni::Trace({"single instance: ", reason});
}

// The primary stores its process and its message, then its listener stores
// its thread once that can take messages: a zero word means that the
// listener is not there yet, and this start waits a bounded moment for it.
// Once all three are there the listener thread must run in the primary's
// process; a listener that has ended does not come back.
bool AwaitListener(volatile std::uint32_t* words) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD thread = words[text::kListenerThreadWord];
        const DWORD process = words[text::kPrimaryProcessWord];
        if (thread && process && words[text::kHandoverMessageWord]) {
            base::UniqueHandle listener(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread));
            // A thread that may not be opened (another user's) is taken on trust.
            if (!listener) return GetLastError() == ERROR_ACCESS_DENIED;
            return GetProcessIdOfThread(listener.Get()) == process;
        }
        if (GetTickCount() - start >= kHandoverWaitMs) return false;
        Sleep(10);
    }
}

}  // namespace

// A would-be primary whose set-up failed runs as an ordinary start and lets
// go of the names, so that a later start can be the primary instead.
bool SingleInstance::RunAsOrdinaryStart() {
    active_ = false;
    primary_ = false;
    listenerThread_.Reset();
    handover_.handoverEvent.Reset();
    sharedBlock_.Reset();
    sharedMapping_.Reset();
    return true;
}

void SingleInstance::CreateHandoverEvent(const std::wstring& objectName) {
    handover_.handoverEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, (objectName + kHandoverEventSuffix).c_str()));
    // Only this primary creates the event: one that existed already belongs
    // to another process, which could open the hand-over before main. An
    // event of its own keeps the same order.
    if (handover_.handoverEvent && GetLastError() == ERROR_ALREADY_EXISTS) {
        handover_.handoverEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
}

bool SingleInstance::SetUpPrimary(const std::wstring& objectName) {
    // Without the event the hand-over never opens: requests wait unanswered.
    CreateHandoverEvent(objectName);
    handover_.sharedBlock = const_cast<void*>(sharedBlock_.Get());
    volatile std::uint32_t* words = text::SharedBlockWords(sharedBlock_.Get());
    const UINT request = RegisterWindowMessageW(objectName.c_str());
    handover_.receiptMessage = RegisterReceiptMessage(objectName);
    if (!request || !handover_.receiptMessage) return RunAsOrdinaryStart();
    words[text::kHandoverMessageWord] = request;
    words[text::kPrimaryProcessWord] = GetCurrentProcessId();
    // The listener stores its own thread id in the block once it can take
    // messages.
    listenerThread_.Reset(CreateThread(nullptr, 0, ListenerThreadMain, &handover_, 0, &listenerThreadId_));
    if (!listenerThread_) return RunAsOrdinaryStart();
    return true;
}

// Writes this start's arguments into the block and posts the request to the
// primary's listener, one start at a time.
bool SingleInstance::HandOver(const std::wstring& objectName, const std::vector<std::wstring>& arguments) {
    void* block = const_cast<void*>(sharedBlock_.Get());
    volatile std::uint32_t* words = text::SharedBlockWords(block);
    if (!AwaitListener(words)) {
        TraceHandoverFailure("no listener");
        return false;
    }
    primaryProcess_.Reset(
        OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, words[text::kPrimaryProcessWord]));
    const ArgumentLock lock(objectName, primaryProcess_.Get());
    if (lock.PrimaryEnded()) return false;
    if (lock.TimedOut()) {
        TraceHandoverFailure("lock timed out");
        return false;
    }
    const DWORD self = GetCurrentThreadId();
    if (!text::WriteForwardedArguments(block, arguments, self)) {
        if (jni::Tracing()) {
            jni::Trace({"single instance: the arguments take ",
                        text::DecimalText(static_cast<long long>(text::ForwardedArgumentsSize(arguments))),
                        " bytes, the area 1040"});
        }
        return false;
    }
    if (!PostThreadMessageW(words[text::kListenerThreadWord], words[text::kHandoverMessageWord], self, 0)) return false;
    if (!lock.AwaitReceipt(words[text::kHandoverMessageWord])) {
        // Still holding the lock: no later start has written since, and the
        // primary that gets to this request late finds nothing of it.
        text::WithdrawForwardedArguments(block);
        TraceHandoverFailure("no receipt");
        return false;
    }
    return true;
}

bool SingleInstance::SetupSingleInstance(const config::LauncherSettings& settings, const std::wstring& executable,
                                         const std::vector<std::wstring>& arguments) {
    if (settings.serviceMode || !settings.singleInstance) return true;
    active_ = true;
    handover_.mainClass = settings.mainClass;
    handover_.keepAttached = config::KeepsThreadsAttached(settings);
    const std::wstring objectName = InstanceObjectName(executable);
    sharedMapping_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                            static_cast<DWORD>(text::kSharedBlockSize), objectName.c_str()));
    if (!sharedMapping_) return RunAsOrdinaryStart();
    // The block did not exist before: this start is the primary.
    primary_ = GetLastError() == 0;
    sharedBlock_.Reset(MapViewOfFile(sharedMapping_.Get(), FILE_MAP_WRITE, 0, 0, 0));
    if (!sharedBlock_ || !ViewHoldsBlock(sharedBlock_.Get())) return RunAsOrdinaryStart();
    return primary_ ? SetUpPrimary(objectName) : HandOver(objectName, arguments);
}

void SingleInstance::OpenHandover(JavaVM* vm) {
    if (!handover_.handoverEvent) return;
    handover_.gate.Open(vm);
    SetEvent(handover_.handoverEvent.Get());
}

std::uint32_t SingleInstance::AnswerMessage() const { return text::HandoverMessage(sharedBlock_.Get()); }

void SingleInstance::Stop(bool refuseWaitingStarts) {
    // No worker attaches to the VM from here on.
    handover_.gate.Close();
    if (active_) {
        if (primary_ && listenerThread_) {
            // The listener may not have its queue yet: post until it has ended.
            const WPARAM quit = refuseWaitingStarts ? kRefuseWaitingStarts : 0;
            do {
                PostThreadMessageW(listenerThreadId_, WM_QUIT, quit, 0);
            } while (WaitForSingleObject(listenerThread_.Get(), 10) == WAIT_TIMEOUT);
            listenerThread_.Reset();
        }
        sharedBlock_.Reset();
        sharedMapping_.Reset();
        active_ = false;
    }
    handover_.handoverEvent.Reset();
}

}  // namespace tavo::instance
