// Splash pictures and what a test sees of the launcher's splash window: a
// Display section for the INI, pictures of known colours, and a watcher that
// records the window's class, styles, place and screen pixels while it runs.
#pragma once

#include "launcher_driver.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace e2e {

// The "Display" section with a picture and the two other keys when given.
std::wstring DisplaySection(const std::wstring& picture, const std::wstring& shadow = L"",
                            const std::wstring& preferNative = L"");

// Colours of the four quarters: top left, top right, bottom left, bottom right.
using Quarters = std::array<COLORREF, 4>;
// The colours of tests\support\pictures\quadrants.png (80 x 60).
inline constexpr Quarters kFixtureQuarters = {RGB(0xC8, 0x1E, 0x1E), RGB(0x1E, 0xC8, 0x1E), RGB(0x1E, 0x1E, 0xC8),
                                              RGB(0xF0, 0xE6, 0x8C)};
// A file of tests\support\pictures.
std::wstring PictureFixture(const std::wstring& name);
// A bottom-up 24-bit BMP file of the size, its quarters in the colours.
std::string QuarterBitmap(int width, int height, const Quarters& colours);

// Milliseconds a splash test's VM takes to be created: a small real runtime
// takes about this long, far longer than a picture takes to show on a quiet
// machine, so the picture is on screen before the VM is there.
inline constexpr unsigned kRuntimeCreation = 1500;

// The file a watcher writes beside the test VM once it has seen the picture
// on screen: a VM whose creation waits for it (CreateUntilFile) takes as long
// as the picture takes to come up, on a loaded machine too, as a real
// runtime's creation, which is far longer, would.
inline constexpr const wchar_t* kPictureSeenFile = L"picture-seen";

// What the test saw of the first visible window of class "SplashScreenWindow".
struct SplashSighting {
    HWND window = nullptr;
    LONG style = 0;
    LONG exStyle = 0;
    DWORD classStyle = 0;
    RECT rect = {};
    long long firstSeen = 0;  // performance counter
    long long lastSeen = 0;
    // The screen's colours at the centres of the four quarters, read once
    // the window had been up for a while; empty when it never was.
    std::vector<COLORREF> quarterPixels;
    // Windows of class "IME" that the window's thread had then: the
    // input method's own windows, which a thread without one lacks.
    int inputMethodWindows = 0;
};

class SplashWatcher {
public:
    // Installs the window handler into the options; the watcher must outlive
    // the run. With the path of the test VM's library, it writes
    // kPictureSeenFile beside it once it has read the picture's pixels.
    void Attach(RunOptions& options, const std::wstring& vmPath = L"");
    const SplashSighting& Sighting() const { return sighting_; }
    bool Seen() const { return sighting_.window != nullptr; }

private:
    void Look(HWND window);
    SplashSighting sighting_;
    std::wstring seenFile_;  // empty: none to write
};

}  // namespace e2e
