// The wait of a secondary instance for the primary instance's answer.
#pragma once

#include <cstdint>

// Layout of the single-instance shared block, as 32-bit words.
enum SharedBlockWord : int {
    kListenerThreadWord = 0,
    kPrimaryProcessWord = 1,
    kHandoverMessageWord = 2,
};

// Waits until the primary (process id in word 1) posts the message whose id
// is in word 2 to this thread, and returns its wParam; returns the primary's
// exit code when it ends first, and 0 when it cannot be opened.
int WaitForPrimary(const volatile std::uint32_t* sharedBlock);
