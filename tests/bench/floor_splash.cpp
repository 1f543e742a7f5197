// Floor of the splash: a GUI program that loads GDI+, decodes the picture
// named by TAVO_FLOOR_PICTURE and paints it once, centred, in a popup
// window; it ends a moment after the paint so that the screen can be read.
// With TAVO_FLOOR_NO_IME set its thread has no input method, as the
// launcher's splash thread.
#include <windows.h>

#include <imm.h>

extern "C" {
struct GdiplusStartupInput {
    UINT32 version;
    void* debugCallback;
    BOOL suppressBackgroundThread;
    BOOL suppressExternalCodecs;
};
int WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
int WINAPI GdipCreateBitmapFromFile(const WCHAR* file, void** bitmap);
int WINAPI GdipCreateHBITMAPFromBitmap(void* bitmap, HBITMAP* result, DWORD background);
}

namespace {

HBITMAP picture = nullptr;
constexpr UINT_PTR kEndTimer = 1;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(memory, picture);
        BITMAP size;
        GetObjectW(picture, sizeof size, &size);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
        EndPaint(window, &paint);
        SetTimer(window, kEndTimer, 300, nullptr);
        return 0;
    }
    if (message == WM_TIMER) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    wchar_t file[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TAVO_FLOOR_PICTURE", file, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    ULONG_PTR token = 0;
    const GdiplusStartupInput input = {1, nullptr, FALSE, FALSE};
    void* bitmap = nullptr;
    if (GdiplusStartup(&token, &input, nullptr) != 0 || GdipCreateBitmapFromFile(file, &bitmap) != 0 ||
        GdipCreateHBITMAPFromBitmap(bitmap, &picture, 0xFF000000) != 0) {
        return 2;
    }
    BITMAP size;
    GetObjectW(picture, sizeof size, &size);
    if (GetEnvironmentVariableW(L"TAVO_FLOOR_NO_IME", nullptr, 0)) ImmDisableIME(0);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"SplashScreenWindow";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(
        WS_EX_TOOLWINDOW, L"SplashScreenWindow", nullptr, WS_POPUP, (GetSystemMetrics(SM_CXSCREEN) - size.bmWidth) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - size.bmHeight) / 2, size.bmWidth, size.bmHeight, nullptr, nullptr, instance,
        nullptr);
    if (!window) return 3;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
