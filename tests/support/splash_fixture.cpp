#include "splash_fixture.h"

#include "base/win_handles.h"
#include "dialog_drive.h"
#include "test_paths.h"

using namespace tavo::base;

namespace e2e {
namespace {

// How long the window must have been up before its pixels are read.
constexpr long long kSettleMs = 300;

void PutLittleEndian(std::string& bytes, unsigned value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::wstring DisplaySection(const std::wstring& picture, const std::wstring& shadow,
                            const std::wstring& preferNative) {
    std::wstring text = L"[Display]\r\nSplash Screen=" + picture + L"\r\n";
    if (!shadow.empty()) text += L"Splash Screen Shadow=" + shadow + L"\r\n";
    if (!preferNative.empty()) text += L"Preffer Native Splash Screen=" + preferNative + L"\r\n";
    return text;
}

std::wstring PictureFixture(const std::wstring& name) {
    return std::wstring(testpaths::kSourceDir) + L"\\tests\\support\\pictures\\" + name;
}

std::string QuarterBitmap(int width, int height, const Quarters& colours) {
    const unsigned rowSize = (static_cast<unsigned>(width) * 3 + 3) & ~3u;
    const unsigned pixelBytes = rowSize * static_cast<unsigned>(height);
    std::string bytes = "BM";
    PutLittleEndian(bytes, 54 + pixelBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(bytes, static_cast<unsigned>(width), 4);
    PutLittleEndian(bytes, static_cast<unsigned>(height), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);  // BI_RGB
    PutLittleEndian(bytes, pixelBytes, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    bytes.reserve(bytes.size() + pixelBytes);
    for (int row = height - 1; row >= 0; --row) {  // bottom-up
        const std::string::size_type start = bytes.size();
        for (int column = 0; column < width; ++column) {
            const COLORREF colour = colours[(row >= height / 2 ? 2 : 0) + (column >= width / 2 ? 1 : 0)];
            bytes += static_cast<char>(GetBValue(colour));
            bytes += static_cast<char>(GetGValue(colour));
            bytes += static_cast<char>(GetRValue(colour));
        }
        bytes.resize(start + rowSize, '\0');
    }
    return bytes;
}

void SplashWatcher::Attach(RunOptions& options, const std::wstring& vmPath) {
    if (!vmPath.empty()) seenFile_ = vmPath.substr(0, vmPath.rfind(L'\\') + 1) + kPictureSeenFile;
    options.onWindow = [this](HWND window) { Look(window); };
}

namespace {

BOOL CALLBACK CountInputMethodWindow(HWND window, LPARAM count) {
    if (WindowClass(window) == L"IME") ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

void SplashWatcher::Look(HWND window) {
    if (WindowClass(window) != L"SplashScreenWindow") return;
    if (sighting_.window && sighting_.window != window) return;
    const long long now = Now();
    if (!sighting_.window) {
        sighting_.window = window;
        sighting_.firstSeen = now;
        sighting_.style = GetWindowLongW(window, GWL_STYLE);
        sighting_.exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        sighting_.classStyle = static_cast<DWORD>(GetClassLongW(window, GCL_STYLE));
        GetWindowRect(window, &sighting_.rect);
    }
    sighting_.lastSeen = now;
    // The pixels are read once the window has painted itself (it has nothing
    // left to update) and the display has had a while to show it.
    if (!sighting_.quarterPixels.empty() || Milliseconds(now - sighting_.firstSeen) < kSettleMs ||
        GetUpdateRect(window, nullptr, FALSE)) {
        return;
    }
    const RECT& r = sighting_.rect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return;
    const WindowDc screen(nullptr);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int x = r.left + width / 4 + (quarter % 2) * width / 2;
        const int y = r.top + height / 4 + (quarter / 2) * height / 2;
        sighting_.quarterPixels.push_back(GetPixel(screen.Get(), x, y));
    }
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), CountInputMethodWindow,
                      reinterpret_cast<LPARAM>(&sighting_.inputMethodWindows));
    if (!seenFile_.empty()) WriteBinaryFile(seenFile_, "");
}

}  // namespace e2e
