// The handlers of https and http addresses replaced, for one test, by a copy
// of the urlrecorder program, which records every address it is started
// with. The machine-wide handlers are put back on destruction.
#pragma once

#include "launcher_driver.h"
#include "registry_override.h"

#include <memory>
#include <string>
#include <vector>

namespace e2e {

class UrlHandlerRecorder {
public:
    UrlHandlerRecorder();

    // The addresses opened so far, in order.
    std::vector<std::wstring> Opened() const;
    // Waits until at least `count` addresses were opened (or the timeout
    // passed) and returns them.
    std::vector<std::wstring> WaitForOpened(size_t count, DWORD timeoutMs = 10000) const;

private:
    TempFolder folder_;
    std::wstring exe_;
    std::unique_ptr<RegistryOverride> httpsHandler_;
    std::unique_ptr<RegistryOverride> httpHandler_;
};

}  // namespace e2e
