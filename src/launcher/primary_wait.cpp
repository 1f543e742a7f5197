#include "launcher/primary_wait.h"

namespace tavo::launcher {

namespace {

// Takes every message waiting in the queue; true with the answer when it
// was among them.
bool TakeAnswer(std::uint32_t answerMessage, int& answer) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == answerMessage) {
            answer = static_cast<int>(message.wParam);
            return true;
        }
    }
    return false;
}

}  // namespace

int WaitForPrimary(HANDLE primaryProcess, std::uint32_t answerMessage) {
    if (!primaryProcess) return 0;
    int answer = 0;
    for (;;) {
        if (TakeAnswer(answerMessage, answer)) return answer;
        // Wakes on a new message or on the primary's end.
        const DWORD woken = MsgWaitForMultipleObjects(1, &primaryProcess, FALSE, INFINITE, QS_POSTMESSAGE);
        if (woken == WAIT_OBJECT_0 + 1) continue;
        // An answer posted just before the primary ended still counts.
        if (TakeAnswer(answerMessage, answer)) return answer;
        DWORD exitCode = 0;
        // A primary whose state cannot be read is treated as gone.
        if (woken != WAIT_OBJECT_0 || !GetExitCodeProcess(primaryProcess, &exitCode)) return 0;
        return static_cast<int>(exitCode);
    }
}

}  // namespace tavo::launcher
