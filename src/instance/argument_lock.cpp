#include "instance/argument_lock.h"

#include "instance/instance_name.h"

namespace tavo::instance {

UINT RegisterReceiptMessage(const std::wstring& objectName) {
    return RegisterWindowMessageW((objectName + kReceiptMessageSuffix).c_str());
}

ArgumentLock::ArgumentLock(const std::wstring& objectName, HANDLE primaryProcess) : primary_(primaryProcess) {
    if (!primary_) return;
    receiptMessage_ = RegisterReceiptMessage(objectName);
    mutex_.Reset(CreateMutexW(nullptr, FALSE, (objectName + kArgumentLockSuffix).c_str()));
    if (!receiptMessage_ || !mutex_) return;
    const HANDLE objects[] = {mutex_.Get(), primary_};
    switch (WaitForMultipleObjects(2, objects, FALSE, kHandoverWaitMs)) {
        case WAIT_OBJECT_0:
        // A start that ended while it held the lock left it abandoned; the
        // primary took no arguments from it then (see the listener).
        case WAIT_ABANDONED_0:
            held_.Reset(mutex_.Get());
            break;
        case WAIT_OBJECT_0 + 1:
            primaryEnded_ = true;
            break;
        case WAIT_TIMEOUT:
            timedOut_ = true;
            break;
        default:
            break;
    }
}

bool ArgumentLock::AwaitReceipt(unsigned answerMessage) const {
    if (!held_) return true;
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        if (PeekMessageW(&message, nullptr, receiptMessage_, receiptMessage_, PM_REMOVE)) return true;
        if (answerMessage && PeekMessageW(&message, nullptr, answerMessage, answerMessage, PM_NOREMOVE)) return true;
        const DWORD waited = GetTickCount() - start;
        if (waited >= kHandoverWaitMs) return false;
        const DWORD woken = MsgWaitForMultipleObjects(1, &primary_, FALSE, kHandoverWaitMs - waited, QS_POSTMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1 && woken != WAIT_TIMEOUT) return true;
    }
}

}  // namespace tavo::instance
