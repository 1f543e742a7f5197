// One picture file decoded by GDI+ and drawn once, at its own pixel size,
// into a bitmap compatible with the screen.
#pragma once

#include "base/win_handles.h"
#include "splash/gdiplus_api.h"

#include <string>

namespace tavo::splash {

class SplashImage {
public:
    // api: the started GDI+ (gdiplus::Start).
    explicit SplashImage(const gdiplus::Api& api) : api_(api) {}

    // False when the file is missing, unreadable or not a picture GDI+ reads.
    [[nodiscard]] bool Load(const std::wstring& path);
    // The picture's size in pixels; 0 when nothing is loaded.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws the picture into a new screen-compatible bitmap of its size.
    [[nodiscard]] bool Render(base::UniqueGdiObject& bitmap) const;

private:
    const gdiplus::Api& api_;
    gdiplus::UniqueImage image_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tavo::splash
