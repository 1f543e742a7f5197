#include "instance/handover_listener.h"

#include "base/win_handles.h"
#include "jni/secondary_main.h"
#include "jni/vm_thread_attachment.h"
#include "text/shared_block.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One later start, from its request until its worker ends.
struct SecondaryStart {
    const HandoverContext* context;
    DWORD secondaryThread;
    std::vector<std::wstring> arguments;
    JavaVM* vm;  // set when the hand-over is open
};

// The answer goes to the later start's main thread as a thread message.
class ThreadAnswer final : public SecondaryAnswer {
public:
    ThreadAnswer(DWORD thread, std::uint32_t message) : thread_(thread), message_(message) {}
    void Post(jint answer) override { PostThreadMessageW(thread_, message_, static_cast<WPARAM>(answer), 0); }

private:
    const DWORD thread_;
    const std::uint32_t message_;
};

// A hand-over worker. secondaryMain runs on this thread, beside the
// application's own threads.
DWORD WINAPI HandleSecondaryStart(void* parameter) {
    const std::unique_ptr<SecondaryStart> start(static_cast<SecondaryStart*>(parameter));
    const HandoverContext& context = *start->context;
    VmThreadAttachment attachment(start->vm, !context.keepAttached);
    if (!attachment.Env()) return 0;
    ThreadAnswer answer(start->secondaryThread, HandoverMessage(context.sharedBlock));
    CallSecondaryMain(attachment.Env(), context.mainClass, start->arguments, answer);
    return 0;
}

// A thread that may not be opened (another user's, say) counts as living.
bool ThreadAlive(DWORD threadId) {
    UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, threadId));
    if (!thread) return GetLastError() == ERROR_ACCESS_DENIED;
    return WaitForSingleObject(thread.Get(), 0) == WAIT_TIMEOUT;
}

class Listener {
public:
    explicit Listener(const HandoverContext& context)
        : context_(context), requestMessage_(HandoverMessage(context.sharedBlock)) {}
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Until WM_QUIT. Requests that come before the hand-over opens (right
    // before main) wait here; later ones get a worker at once.
    void Run() {
        HANDLE handover = context_.handoverEvent.Get();
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) return;
                if (message.message == requestMessage_) TakeRequest(static_cast<DWORD>(message.wParam));
            }
            if (!open_ && handover && WaitForSingleObject(handover, 0) == WAIT_OBJECT_0) OpenHandover();
            const DWORD watched = !open_ && handover ? 1 : 0;
            MsgWaitForMultipleObjects(watched, &handover, FALSE, INFINITE, QS_POSTMESSAGE);
        }
    }

    void JoinWorkers() {
        for (const UniqueHandle& worker : workers_) WaitForSingleObject(worker.Get(), INFINITE);
        workers_.clear();
    }

private:
    void TakeRequest(DWORD secondaryThread) {
        auto start = std::make_unique<SecondaryStart>(
            SecondaryStart{&context_, secondaryThread, ReadForwardedArguments(context_.sharedBlock), nullptr});
        // The area held this request's arguments only if its sender still
        // lives: a later start keeps the lock on the area until the receipt
        // below or its end. A request of a thread that is gone is dropped.
        if (!ThreadAlive(secondaryThread)) return;
        PostThreadMessageW(secondaryThread, context_.receiptMessage, 0, 0);
        if (open_) {
            StartWorker(std::move(start));
        } else {
            waiting_.push_back(std::move(start));
        }
    }

    void OpenHandover() {
        open_ = true;
        vm_ = context_.vm;
        for (std::unique_ptr<SecondaryStart>& start : waiting_) StartWorker(std::move(start));
        waiting_.clear();
    }

    void StartWorker(std::unique_ptr<SecondaryStart> start) {
        // Workers that have ended are let go first, so the list stays short.
        workers_.erase(std::remove_if(workers_.begin(), workers_.end(),
                                      [](const UniqueHandle& worker) {
                                          return WaitForSingleObject(worker.Get(), 0) == WAIT_OBJECT_0;
                                      }),
                       workers_.end());
        start->vm = vm_;
        UniqueHandle worker(CreateThread(nullptr, 0, HandleSecondaryStart, start.get(), 0, nullptr));
        if (!worker) return;
        start.release();  // the worker owns it now
        workers_.push_back(std::move(worker));
    }

    const HandoverContext& context_;
    const std::uint32_t requestMessage_;
    bool open_ = false;
    JavaVM* vm_ = nullptr;  // set when the hand-over opens
    std::vector<std::unique_ptr<SecondaryStart>> waiting_;
    std::vector<UniqueHandle> workers_;
};

}  // namespace

DWORD WINAPI ListenerThreadMain(void* parameter) {
    const HandoverContext& context = *static_cast<const HandoverContext*>(parameter);
    // The thread's queue exists before later starts can find the thread.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    SharedBlockWords(context.sharedBlock)[kListenerThreadWord] = GetCurrentThreadId();
    Listener listener(context);
    listener.Run();
    listener.JoinWorkers();
    return 0;
}
