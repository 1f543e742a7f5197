#include "instance/handover_listener.h"

#include "base/start_trace.h"
#include "base/win_handles.h"
#include "jni/secondary_main.h"
#include "jni/vm_thread_attachment.h"
#include "text/decimal_text.h"
#include "text/instance/shared_block.h"

#include <memory>
#include <vector>

namespace tavo::instance {

namespace {

// Workers still running at shutdown get this long to end; a worker that
// never comes back (stuck in a VM that is going away) keeps no launcher alive.
constexpr DWORD kWorkerWaitMs = 5000;

// One later start, from its request until its worker ends.
struct SecondaryStart {
    HandoverContext* context;
    DWORD secondaryThread;
    std::vector<std::wstring> arguments;
};

// The answer goes to the later start's main thread as a thread message.
class ThreadAnswer final : public jni::SecondaryAnswer {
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
    HandoverContext& context = *start->context;
    // The pass lasts to the end of the statement: the attach happens inside
    // it, so none begins once the gate has closed.
    const jni::VmThreadAttachment attachment(HandoverGate::Pass(context.gate).Vm(), !context.keepAttached);
    if (!attachment.Env()) return 0;
    ThreadAnswer answer(start->secondaryThread, text::HandoverMessage(context.sharedBlock));
    jni::CallSecondaryMain(attachment.Env(), context.mainClass, start->arguments, answer);
    return 0;
}

// A thread that may not be opened (another user's, say) counts as living.
bool ThreadAlive(DWORD threadId) {
    base::UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, threadId));
    if (!thread) return GetLastError() == ERROR_ACCESS_DENIED;
    return WaitForSingleObject(thread.Get(), 0) == WAIT_TIMEOUT;
}

class Listener {
public:
    explicit Listener(HandoverContext& context)
        : context_(context), requestMessage_(text::HandoverMessage(context.sharedBlock)) {}
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Until WM_QUIT. Requests that come before the hand-over opens (right
    // before main) wait here; later ones get a worker at once.
    void Run() {
        HANDLE handover = context_.handoverEvent.Get();
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    if (message.wParam == kRefuseWaitingStarts) RefuseWaiting();
                    return;
                }
                if (message.message == requestMessage_) TakeRequest(static_cast<DWORD>(message.wParam));
            }
            if (!open_ && handover && WaitForSingleObject(handover, 0) == WAIT_OBJECT_0) OpenHandover();
            const DWORD watched = !open_ && handover ? 1 : 0;
            MsgWaitForMultipleObjects(watched, &handover, FALSE, INFINITE, QS_POSTMESSAGE);
        }
    }

    void JoinWorkers() {
        const DWORD start = GetTickCount();
        for (const base::UniqueHandle& worker : workers_) {
            const DWORD waited = GetTickCount() - start;
            WaitForSingleObject(worker.Get(), waited < kWorkerWaitMs ? kWorkerWaitMs - waited : 0);
        }
        workers_.clear();
    }

private:
    void TakeRequest(DWORD secondaryThread) {
        std::unique_ptr<SecondaryStart> start(new SecondaryStart{&context_, secondaryThread, {}});
        // The area holds this request's arguments only if it names their
        // writer as the sender (or comes from a writer of the plain list),
        // and the sender still lives: a later start keeps the lock on the
        // area until the receipt below, its withdrawal or its end. Any other
        // request is dropped without receipt.
        if (!text::TakeForwardedArguments(context_.sharedBlock, secondaryThread, start->arguments)) {
            if (jni::Tracing())
                jni::Trace({"single instance: request of thread ", text::DecimalText(secondaryThread), " dropped"});
            return;
        }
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
        for (std::unique_ptr<SecondaryStart>& start : waiting_) StartWorker(std::move(start));
        waiting_.clear();
    }

    void StartWorker(std::unique_ptr<SecondaryStart> start) {
        base::UniqueHandle worker(CreateThread(nullptr, 0, HandleSecondaryStart, start.get(), 0, nullptr));
        if (!worker) return;
        start.release();  // the worker owns it now
        // A worker that has ended gives up its place, so the list stays as
        // long as the most workers that ran at once.
        for (base::UniqueHandle& place : workers_) {
            if (WaitForSingleObject(place.Get(), 0) == WAIT_OBJECT_0) {
                place = std::move(worker);
                return;
            }
        }
        workers_.push_back(std::move(worker));
    }

    // The starts that wait for a hand-over that will not open.
    void RefuseWaiting() {
        for (const std::unique_ptr<SecondaryStart>& start : waiting_) {
            ThreadAnswer(start->secondaryThread, requestMessage_).Post(-1);
        }
        waiting_.clear();
    }

    HandoverContext& context_;
    const std::uint32_t requestMessage_;
    bool open_ = false;
    std::vector<std::unique_ptr<SecondaryStart>> waiting_;
    std::vector<base::UniqueHandle> workers_;
};

}  // namespace

DWORD WINAPI ListenerThreadMain(void* parameter) {
    HandoverContext& context = *static_cast<HandoverContext*>(parameter);
    // The thread's queue exists before later starts can find the thread.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    text::SharedBlockWords(context.sharedBlock)[text::kListenerThreadWord] = GetCurrentThreadId();
    Listener listener(context);
    listener.Run();
    listener.JoinWorkers();
    return 0;
}

}  // namespace tavo::instance
