#include "splash/splash_window.h"

#include "splash/gdiplus_api.h"
#include "splash/splash_image.h"
#include "text/decimal_text.h"
#include "base/start_trace.h"

namespace tavo::splash {

namespace {

constexpr const wchar_t* kClassName = L"SplashScreenWindow";

struct ClassRequest {
    bool shadow;
    WNDPROC procedure;
};

INIT_ONCE registerOnce = INIT_ONCE_STATIC_INIT;
// Written once inside registerOnce; read only after it.
bool classRegistered = false;

BOOL CALLBACK RegisterOnce(INIT_ONCE*, void* parameter, void**) {
    const auto* request = static_cast<const ClassRequest*>(parameter);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_SAVEBITS | (request->shadow ? CS_DROPSHADOW : 0);
    windowClass.lpfnWndProc = request->procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    classRegistered = RegisterClassExW(&windowClass) != 0;
    if (!classRegistered && request->shadow) {
        windowClass.style &= ~CS_DROPSHADOW;
        classRegistered = RegisterClassExW(&windowClass) != 0;
    }
    return TRUE;
}

// The class is registered once per process, by its first user: with the drop
// shadow when that one wants it and the system allows it.
bool RegisterSplashClass(bool shadow, WNDPROC procedure) {
    ClassRequest request{shadow, procedure};
    InitOnceExecuteOnce(&registerOnce, RegisterOnce, &request, nullptr);
    return classRegistered;
}

// Centred on the primary screen (not the work area); negative for a picture
// larger than the screen.
POINT CentredPosition(int width, int height) {
    return POINT{(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

}  // namespace

base::UniqueWindow SplashWindow::Create(const std::wstring& picturePath, bool shadow) {
    if (!RegisterSplashClass(shadow, WindowProc)) return base::UniqueWindow();
    int width = 0;
    int height = 0;
    const char* failure = "GDI+ did not start";
    if (const gdiplus::Api* api = gdiplus::Start()) {
        SplashImage image(*api);
        failure = "GDI+ cannot read it";
        if (image.Load(picturePath)) {
            failure = "it cannot be drawn";
            if (image.Render(picture_)) {
                width = image.Width();
                height = image.Height();
                failure = nullptr;
            }
        }
    }
    if (jni::Tracing()) {
        if (failure) {
            jni::Trace({"splash picture not loaded: ", failure});
        } else {
            jni::Trace(
                {"splash picture loaded: ", text::DecimalText(width), " x ", text::DecimalText(height), " pixels"});
        }
    }
    const POINT position = CentredPosition(width, height);
    return base::UniqueWindow(CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP, position.x, position.y,
                                              width, height, nullptr, nullptr, GetModuleHandleW(nullptr), this));
}

LRESULT CALLBACK SplashWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
            break;
        }
        case WM_PAINT:
            if (const auto* self = reinterpret_cast<const SplashWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                self->Paint(window);
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            // The picture covers the whole window: erasing first would
            // only make it flicker.
            return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void SplashWindow::Paint(HWND window) const {
    const base::PaintScope paint(window);
    if (!picture_) return;
    BITMAP size = {};
    GetObjectW(picture_.Get(), sizeof size, &size);
    const base::UniqueDc memory(CreateCompatibleDC(paint.Dc()));
    const base::SelectedObject selected(memory.Get(), picture_.Get());
    BitBlt(paint.Dc(), 0, 0, size.bmWidth, size.bmHeight, memory.Get(), 0, 0, SRCCOPY);
}

}  // namespace tavo::splash
