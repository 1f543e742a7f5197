// Coordination between starts of the same executable: the first start is the
// primary instance and hosts the VM; a later one hands its arguments to it.
#pragma once

#include "base/win_handles.h"
#include "instance/handover_listener.h"

#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::config {
struct LauncherSettings;
}  // namespace tavo::config

namespace tavo::instance {

class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance() { Stop(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Decides the role of this start. A primary starts its listener; a
    // secondary hands over its arguments. False ends the start: a secondary
    // that could not hand over. executable is the launcher's path.
    [[nodiscard]] bool SetupSingleInstance(const config::LauncherSettings& settings, const std::wstring& executable,
                                           const std::vector<std::wstring>& arguments);

    [[nodiscard]] bool Active() const { return active_; }
    [[nodiscard]] bool Primary() const { return primary_; }
    [[nodiscard]] bool Secondary() const { return active_ && !primary_; }

    // Primary, right before main: later starts are passed on to the
    // application from now on; the hand-over workers attach to the VM.
    void OpenHandover(JavaVM* vm);

    // Secondary: the primary's process, and the message it answers with.
    HANDLE PrimaryProcess() const { return primaryProcess_.Get(); }
    std::uint32_t AnswerMessage() const;

    // Closes the hand-over gate, stops the listener (after its workers,
    // waited for a bounded time) and releases the shared block, its mapping
    // and the hand-over event; coordination is off afterwards. With
    // refuseWaitingStarts (a start handed on to the pair), later starts still
    // waiting for the hand-over end at once with -1.
    void Stop(bool refuseWaitingStarts = false);

private:
    [[nodiscard]] bool RunAsOrdinaryStart();
    void CreateHandoverEvent(const std::wstring& objectName);
    [[nodiscard]] bool SetUpPrimary(const std::wstring& objectName);
    [[nodiscard]] bool HandOver(const std::wstring& objectName, const std::vector<std::wstring>& arguments);

    bool active_ = false;
    bool primary_ = false;
    // The shared block (layout in text/instance/shared_block.h) and its mapping.
    base::UniqueView sharedBlock_;
    base::UniqueHandle sharedMapping_;
    // Primary: what the listener thread reads, and the thread itself.
    HandoverContext handover_;
    base::UniqueHandle listenerThread_;
    DWORD listenerThreadId_ = 0;
    // Secondary: the primary's process, opened once to wait for it.
    base::UniqueHandle primaryProcess_;
};

}  // namespace tavo::instance
