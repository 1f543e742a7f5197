#include "splash/gdiplus_api.h"

#include "base/system_library.h"

#include <cstdlib>
#include <string>

namespace tavo::splash {

namespace gdiplus {
namespace {

struct StartupInput {
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

using StartupFunction = Status(WINAPI*)(ULONG_PTR* token, const StartupInput* input, void* output);
using ShutdownFunction = void(WINAPI*)(ULONG_PTR token);

INIT_ONCE startOnce = INIT_ONCE_STATIC_INIT;
// Written once inside startOnce; read only after it.
Api api;
bool started = false;
ULONG_PTR token = 0;
ShutdownFunction shutdown = nullptr;

template <typename Function>
bool Bind(HMODULE library, const char* name, Function& function) {
    function = base::EntryPoint<Function>(library, name);
    return function != nullptr;
}

void ShutdownAtExit() { shutdown(token); }

BOOL CALLBACK StartOnce(INIT_ONCE*, void*, void**) {
    // gdiplus.dll of the system folder, never one beside the executable. It
    // stays loaded: GDI+ runs until the process ends.
    HMODULE library = base::LoadSystemLibrary(L"gdiplus.dll");
    if (!library) return TRUE;
    StartupFunction startup = nullptr;
    const bool bound = Bind(library, "GdiplusStartup", startup) && Bind(library, "GdiplusShutdown", shutdown) &&
                       Bind(library, "GdipCreateBitmapFromFile", api.GdipCreateBitmapFromFile) &&
                       Bind(library, "GdipGetImageWidth", api.GdipGetImageWidth) &&
                       Bind(library, "GdipGetImageHeight", api.GdipGetImageHeight) &&
                       Bind(library, "GdipDisposeImage", api.GdipDisposeImage) &&
                       Bind(library, "GdipCreateFromHDC", api.GdipCreateFromHDC) &&
                       Bind(library, "GdipDeleteGraphics", api.GdipDeleteGraphics) &&
                       Bind(library, "GdipSetInterpolationMode", api.GdipSetInterpolationMode) &&
                       Bind(library, "GdipCreateImageAttributes", api.GdipCreateImageAttributes) &&
                       Bind(library, "GdipDisposeImageAttributes", api.GdipDisposeImageAttributes) &&
                       Bind(library, "GdipSetImageAttributesWrapMode", api.GdipSetImageAttributesWrapMode) &&
                       Bind(library, "GdipDrawImageRectRectI", api.GdipDrawImageRectRectI);
    const StartupInput input;
    if (!bound || startup(&token, &input, nullptr) != kOk) return TRUE;
    started = true;
    std::atexit(ShutdownAtExit);
    return TRUE;
}

}  // namespace

const Api* Start() {
    InitOnceExecuteOnce(&startOnce, StartOnce, nullptr, nullptr);
    return started ? &api : nullptr;
}

namespace detail {
void DisposeImage(Image* image) { api.GdipDisposeImage(image); }
void DeleteGraphics(Graphics* graphics) { api.GdipDeleteGraphics(graphics); }
void DisposeImageAttributes(ImageAttributes* attributes) { api.GdipDisposeImageAttributes(attributes); }
}  // namespace detail

}  // namespace gdiplus

}  // namespace tavo::splash
