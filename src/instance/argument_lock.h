// One later start at a time in the argument area: a start holds a named lock
// from writing its arguments until the primary confirms that it took them.
#pragma once

#include "base/win_handles.h"

#include <string>

namespace tavo::instance {

// How long a later start waits for the lock, and then for the receipt: the
// primary takes a request at once, so a longer wait means a holder that
// does not let go (a hung start, or a foreign process).
inline constexpr DWORD kHandoverWaitMs = 5000;

// The message with which the primary confirms that it took a later start's
// arguments, registered under the object name; 0 when it cannot be had.
UINT RegisterReceiptMessage(const std::wstring& objectName);

class ArgumentLock {
public:
    // Waits, at most kHandoverWaitMs, for the lock of the object name while
    // the primary runs. Without a primary process to watch, or when the lock
    // or the receipt message is not to be had, the hand-over goes on without
    // the lock.
    ArgumentLock(const std::wstring& objectName, HANDLE primaryProcess);

    // The primary ended while this start waited for its turn.
    [[nodiscard]] bool PrimaryEnded() const { return primaryEnded_; }
    // The lock stayed taken for the whole wait.
    [[nodiscard]] bool TimedOut() const { return timedOut_; }

    // Waits, at most kHandoverWaitMs, until the primary's receipt for this
    // thread's request has come, or its answer (answerMessage), or the
    // primary has ended; false when the wait ran out. A primary of the plain
    // protocol sends no receipt, and its answer says it took the request:
    // the answer stays in the queue for the wait that reads it, as do other
    // messages.
    [[nodiscard]] bool AwaitReceipt(unsigned answerMessage) const;

private:
    HANDLE primary_;
    bool primaryEnded_ = false;
    bool timedOut_ = false;
    unsigned receiptMessage_ = 0;
    base::UniqueHandle mutex_;
    base::HeldMutex held_;  // released before the mutex handle is closed
};

}  // namespace tavo::instance
