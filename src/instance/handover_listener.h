// The primary instance's listener thread: takes the requests of later starts
// and passes each to the application's secondaryMain on a worker thread.
#pragma once

#include "base/win_handles.h"
#include "instance/handover_gate.h"

#include <cstdint>
#include <string>

namespace tavo::instance {

// What the listener and its workers read, written by the main thread before
// the listener starts; the VM comes through the gate.
struct HandoverContext {
    void* sharedBlock = nullptr;
    std::wstring mainClass;
    bool keepAttached = false;  // the workers stay attached, as the Java thread does
    std::uint32_t receiptMessage = 0;
    base::UniqueHandle handoverEvent;
    HandoverGate gate;
};

// Thread entry; the parameter is the HandoverContext. Ends on WM_QUIT, once
// its workers have ended or a bounded wait for them has passed. Requests
// still waiting for the hand-over are dropped then, or answered with -1 when
// the WM_QUIT carries kRefuseWaitingStarts.
DWORD WINAPI ListenerThreadMain(void* context);

// The WM_QUIT wParam of a primary that hands the start on to its pair and
// never opens the hand-over: the starts waiting for it end at once.
inline constexpr WPARAM kRefuseWaitingStarts = 1;

}  // namespace tavo::instance
