#include "splash/splash_image.h"

#include <climits>

namespace tavo::splash {

bool SplashImage::Load(const std::wstring& path) {
    gdiplus::Image* image = nullptr;
    if (api_.GdipCreateBitmapFromFile(path.c_str(), &image) != gdiplus::kOk) return false;
    image_.Reset(image);
    UINT width = 0;
    UINT height = 0;
    if (api_.GdipGetImageWidth(image, &width) != gdiplus::kOk ||
        api_.GdipGetImageHeight(image, &height) != gdiplus::kOk || width > INT_MAX || height > INT_MAX) {
        image_.Reset();
        return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    return true;
}

bool SplashImage::Render(base::UniqueGdiObject& bitmap) const {
    if (!image_ || width_ == 0 || height_ == 0) return false;
    const base::WindowDc screen(nullptr);
    base::UniqueGdiObject target(CreateCompatibleBitmap(screen.Get(), width_, height_));
    const base::UniqueDc memory(CreateCompatibleDC(screen.Get()));
    if (!target || !memory) return false;
    bool drawn = false;
    {
        const base::SelectedObject selected(memory.Get(), target.Get());
        // Transparent parts of the picture show black.
        const RECT all = {0, 0, width_, height_};
        FillRect(memory.Get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        gdiplus::Graphics* graphics = nullptr;
        gdiplus::ImageAttributes* attributes = nullptr;
        const bool made = api_.GdipCreateFromHDC(memory.Get(), &graphics) == gdiplus::kOk;
        const gdiplus::UniqueGraphics graphicsOwner(made ? graphics : nullptr);
        const bool attributed = made && api_.GdipCreateImageAttributes(&attributes) == gdiplus::kOk;
        const gdiplus::UniqueImageAttributes attributesOwner(attributed ? attributes : nullptr);
        // Wrapping by mirroring and an opaque black border keep the edges of
        // the picture free of the transparent outside that bicubic sampling
        // would otherwise blend in.
        drawn = attributed &&
                api_.GdipSetInterpolationMode(graphics, gdiplus::kInterpolationModeHighQualityBicubic) ==
                    gdiplus::kOk &&
                api_.GdipSetImageAttributesWrapMode(attributes, gdiplus::kWrapModeTileFlipXY, gdiplus::kOpaqueBlack,
                                                    FALSE) == gdiplus::kOk &&
                api_.GdipDrawImageRectRectI(graphics, image_.Get(), 0, 0, width_, height_, 0, 0, width_, height_,
                                            gdiplus::kUnitPixel, attributes, nullptr, nullptr) == gdiplus::kOk;
    }
    if (drawn) bitmap = std::move(target);
    return drawn;
}

}  // namespace tavo::splash
