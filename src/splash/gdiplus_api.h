// GDI+ bound at run time: gdiplus.dll is loaded from the system folder and
// started on first use only, so a start without the own splash window never
// loads it. Only the flat calls the splash picture needs are bound.
#pragma once

#include "base/win_handles.h"

#include <windows.h>

namespace tavo::splash {

namespace gdiplus {

struct Image;
struct Graphics;
struct ImageAttributes;
using Status = int;
inline constexpr Status kOk = 0;
inline constexpr int kInterpolationModeHighQualityBicubic = 7;
inline constexpr int kWrapModeTileFlipXY = 3;
inline constexpr int kUnitPixel = 2;
inline constexpr DWORD kOpaqueBlack = 0xFF000000;

struct Api {
    Status(WINAPI* GdipCreateBitmapFromFile)(const wchar_t* file, Image** bitmap);
    Status(WINAPI* GdipGetImageWidth)(Image* image, UINT* width);
    Status(WINAPI* GdipGetImageHeight)(Image* image, UINT* height);
    Status(WINAPI* GdipDisposeImage)(Image* image);
    Status(WINAPI* GdipCreateFromHDC)(HDC dc, Graphics** graphics);
    Status(WINAPI* GdipDeleteGraphics)(Graphics* graphics);
    Status(WINAPI* GdipSetInterpolationMode)(Graphics* graphics, int mode);
    Status(WINAPI* GdipCreateImageAttributes)(ImageAttributes** attributes);
    Status(WINAPI* GdipDisposeImageAttributes)(ImageAttributes* attributes);
    Status(WINAPI* GdipSetImageAttributesWrapMode)(ImageAttributes* attributes, int wrap, DWORD argb, BOOL clamp);
    Status(WINAPI* GdipDrawImageRectRectI)(Graphics* graphics, Image* image, INT dstX, INT dstY, INT dstWidth,
                                           INT dstHeight, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                                           int srcUnit, const ImageAttributes* attributes, void* abortCallback,
                                           void* callbackData);
};

// Loads and starts GDI+ once per process, also when two threads ask at once;
// null when the library or one of its calls is missing or GdiplusStartup
// fails. GDI+ is shut down when the process exits normally.
const Api* Start();

namespace detail {
void DisposeImage(Image* image);
void DeleteGraphics(Graphics* graphics);
void DisposeImageAttributes(ImageAttributes* attributes);
}  // namespace detail

// Owners of GDI+ objects; made only after Start returned the calls.
using UniqueImage = base::UniqueResource<Image*, detail::DisposeImage, nullptr>;
using UniqueGraphics = base::UniqueResource<Graphics*, detail::DeleteGraphics, nullptr>;
using UniqueImageAttributes = base::UniqueResource<ImageAttributes*, detail::DisposeImageAttributes, nullptr>;

}  // namespace gdiplus

}  // namespace tavo::splash
