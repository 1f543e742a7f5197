// The VM that the hand-over workers attach to: given by the Java thread right
// before main, taken back by the main thread once the VM is destroyed. The
// LauncherApp owns it; an attach happens inside a pass, so none starts after
// the gate has closed.
#pragma once

#include <windows.h>

#include <jni.h>

namespace tavo::instance {

class HandoverGate {
public:
    // The Java thread, before it signals the hand-over event.
    void Open(JavaVM* vm) {
        AcquireSRWLockExclusive(&lock_);
        if (!closed_) vm_ = vm;
        ReleaseSRWLockExclusive(&lock_);
    }
    // Waits for the passes under way; from then on every pass finds no VM.
    void Close() {
        AcquireSRWLockExclusive(&lock_);
        closed_ = true;
        vm_ = nullptr;
        ReleaseSRWLockExclusive(&lock_);
    }

    // A worker's stay at the gate: attach while it lasts, then let it go.
    class Pass {
    public:
        explicit Pass(HandoverGate& gate) : gate_(gate) { AcquireSRWLockShared(&gate_.lock_); }
        ~Pass() { ReleaseSRWLockShared(&gate_.lock_); }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        // Null before the hand-over opened and after the gate closed.
        JavaVM* Vm() const { return gate_.vm_; }

    private:
        HandoverGate& gate_;
    };

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    bool closed_ = false;
    JavaVM* vm_ = nullptr;
};

}  // namespace tavo::instance
