// Starting the pair executable, the launcher's counterpart for the processor
// of the chosen VM library.
#pragma once

#include <string>

// Only the x86 launcher hands a start on. Its 64-bit twin hosts the VM it
// finds, also when its settings (a copy of the launcher's) name the twin
// itself as the pair, which would otherwise start itself without end.
constexpr bool kHandsOverToPair = sizeof(void*) == 4;

// Whether a VM library needs the pair: in the x86 launcher, a valid image
// that is not x86; never in the 64-bit twin.
bool NeedsPairExecutable(const std::wstring& vmLibraryPath);

// Starts the pair with the launcher's own command line; with waitForExit,
// waits and returns its exit code, else returns 0. 0 when it cannot start.
int RelaunchPair(const std::wstring& pairProduct, bool waitForExit);
