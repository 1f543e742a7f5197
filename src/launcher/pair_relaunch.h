// Starting the pair executable, the launcher's counterpart for the processor
// of the chosen VM library.
#pragma once

#include <string>

namespace tavo::launcher {

// Only the x86 launcher hands a start on. Its 64-bit twin hosts the VM it
// finds, also when its settings (a copy of the launcher's) name the twin
// itself as the pair, which would otherwise start itself without end.
constexpr bool kHandsOverToPair = sizeof(void*) == 4;

// Whether a VM library needs the pair: in the x86 launcher, a valid image
// that is not x86; never in the 64-bit twin.
[[nodiscard]] bool NeedsPairExecutable(const std::wstring& vmLibraryPath);

// Whether a start may be handed to the pair: never in the 64-bit twin, and
// never to an image of another processor than x86-64, which takes in the
// running launcher itself and any copy of it whose settings would hand the
// start on again without end. A file that is no readable image is left to
// the start, which then reports it.
[[nodiscard]] bool PairCanTakeOver(const std::wstring& pairProduct);

// Which executables can start a VM library: this one, itself or by handing
// the start to its pair, and the pair. This executable loads an image of
// its own processor, and a file that is no readable image is left to it as
// to any start, which then reports it; the pair loads an x86-64 image when
// it may be handed a start.
struct RuntimeHosts {
    bool self = false;
    bool pair = false;
};
RuntimeHosts HostsOf(const std::wstring& vmLibraryPath, const std::wstring& pairProduct);

// Starts the pair with the launcher's own command line; with waitForExit,
// waits and returns its exit code, else returns 0. A pair that cannot be
// started is reported (message 202 with its path) and gives -1.
int RelaunchPair(const std::wstring& pairProduct, bool waitForExit);

}  // namespace tavo::launcher
