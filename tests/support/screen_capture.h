// The pixels of a window's client area as the screen shows them, or as the
// window draws them.
#pragma once

#include <windows.h>

#include <vector>

namespace e2e {

// Where the pixels come from: the screen, or the window's own drawing of
// its client area (WM_PRINT), which no window of another program above it
// can hide.
enum class CaptureSource { Screen, OwnDrawing };

class ScreenCapture {
public:
    // Copies the client area of the window.
    explicit ScreenCapture(HWND window, CaptureSource source = CaptureSource::Screen);

    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;
    // How many pixels of the area (client coordinates) have exactly that colour.
    int Count(COLORREF colour, const RECT& area) const;
    int Count(COLORREF colour) const;
    // The smallest rectangle holding every pixel of that colour; empty when none.
    RECT Bounds(COLORREF colour) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

// Lets the window and its children paint everything that is pending.
void PaintNow(HWND window);

}  // namespace e2e
