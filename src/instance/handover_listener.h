// The primary instance's listener thread: takes the requests of later starts
// and passes each to the application's secondaryMain on a worker thread.
#pragma once

#include "base/win_handles.h"

#include <jni.h>

#include <cstdint>
#include <string>

// What the listener and its workers read. Written by the main thread before
// the listener starts, but for the VM, which it writes once, right before it
// signals the hand-over event; the listener reads it after the signal.
struct HandoverContext {
    const void* sharedBlock = nullptr;
    std::wstring mainClass;
    bool keepAttached = false;  // the workers stay attached, as the Java thread does
    std::uint32_t receiptMessage = 0;
    UniqueHandle handoverEvent;
    JavaVM* vm = nullptr;
};

// Thread entry; the parameter is the HandoverContext. Ends on WM_QUIT, once
// its workers have ended; requests still waiting for the hand-over are dropped.
DWORD WINAPI ListenerThreadMain(void* context);
