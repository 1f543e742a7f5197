// The wait of a secondary instance for the primary instance's answer.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tavo::launcher {

// Waits, without polling, until the primary posts the answer message to this
// thread or ends, and returns the answer's wParam, or the primary's exit code
// when it ended without answering; 0 when there is no primary process handle
// or its exit code cannot be read. Other messages are discarded.
int WaitForPrimary(HANDLE primaryProcess, std::uint32_t answerMessage);

}  // namespace tavo::launcher
