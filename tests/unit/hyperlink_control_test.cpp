// The link control on a static text of a plain window: colours read back
// from the screen, the mouse and cursor rules, the tooltip, and what it
// releases. Opening goes to a recording https handler.
#include "ui/hyperlink_control.h"

#include "gdi_use_counter.h"
#include "registry_override.h"
#include "screen_capture.h"
#include "url_handler.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using namespace tavo::ui;

namespace {

const wchar_t* const kAddress = L"https://example.com/tavo-link";
const wchar_t* const kSettingsKey = L"Software\\Microsoft\\Internet Explorer\\Settings";
constexpr COLORREF kDefaultLink = RGB(0, 0, 255);
constexpr COLORREF kDefaultVisited = RGB(128, 0, 128);

void Pump(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    } while (GetTickCount64() < end);
}

void MouseAt(HWND window, POINT client, DWORD buttons = 0) {
    ClientToScreen(window, &client);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(client.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(client.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &input, sizeof input);
    Pump(60);
}

// A top-most window in the screen's corner, away from other tests' windows,
// with a static text made a link.
class LinkWindow {
public:
    explicit LinkWindow(DWORD staticStyle = SS_LEFT, bool withFont = true) {
        static const ATOM hostClass = [] {
            WNDCLASSW type = {};
            type.lpfnWndProc = DefWindowProcW;
            type.hInstance = GetModuleHandleW(nullptr);
            type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            type.lpszClassName = L"TavoLinkHost";
            return RegisterClassW(&type);
        }();
        (void)hostClass;
        host_ = CreateWindowExW(WS_EX_TOPMOST, L"TavoLinkHost", L"link host", WS_POPUP | WS_VISIBLE, 8, 8, 340, 60,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        control_ = CreateWindowExW(0, L"STATIC", kAddress, WS_CHILD | WS_VISIBLE | staticStyle, 10, 10, 320, 40,
                                   host_, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (withFont) link_.SetNormalFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        attached_ = link_.Attach(control_);
        SetForegroundWindow(host_);
        Pump(100);
    }
    ~LinkWindow() {
        if (IsWindow(host_)) DestroyWindow(host_);
    }

    HWND Control() const { return control_; }
    HWND Host() const { return host_; }
    HyperlinkControl& Link() { return link_; }
    bool Attached() const { return attached_; }

    e2e::ScreenCapture Capture() const {
        e2e::PaintNow(host_);
        Pump(50);
        return e2e::ScreenCapture(control_);
    }

private:
    HWND host_ = nullptr;
    HWND control_ = nullptr;
    HyperlinkControl link_;
    bool attached_ = false;
};

BOOL CALLBACK CollectTooltip(HWND candidate, LPARAM found) {
    wchar_t name[64];
    GetClassNameW(candidate, name, 64);
    if (std::wstring(name) == TOOLTIPS_CLASSW) reinterpret_cast<std::vector<HWND>*>(found)->push_back(candidate);
    return TRUE;
}

// The tooltip windows of this thread.
std::vector<HWND> ThreadTooltips() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), &CollectTooltip, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct ColourCase {
    const char* name;
    DWORD linkType;  // 0: no "Anchor Color" value
    std::string linkData;
    DWORD visitedType;  // 0: no "Anchor Color Visited" value
    std::string visitedData;
    COLORREF link;
    COLORREF visited;
};

std::string Text(const std::wstring& text) { return e2e::RegistryString(text); }

TEST(HyperlinkControlTest, DrawsInTheColoursOfTheBrowserSettings) {
    e2e::UrlHandlerRecorder handler;
    const DWORD number = 0x00FF00;
    const ColourCase cases[] = {
        {"no settings", 0, "", 0, "", kDefaultLink, kDefaultVisited},
        {"both set", REG_SZ, Text(L"255,0,0"), REG_SZ, Text(L"0,128,0"), RGB(255, 0, 0), RGB(0, 128, 0)},
        {"low 8 bits", REG_SZ, Text(L"300,0,0"), 0, "", RGB(44, 0, 0), kDefaultVisited},
        {"expandable string", REG_EXPAND_SZ, Text(L"0,160,0"), 0, "", RGB(0, 160, 0), kDefaultVisited},
        {"eleven characters", REG_SZ, Text(L"200,000,000"), 0, "", RGB(200, 0, 0), kDefaultVisited},
        {"twelve characters", REG_SZ, Text(L"200,000,0000"), 0, "", kDefaultLink, kDefaultVisited},
        {"one comma", REG_SZ, Text(L"255,128"), 0, "", kDefaultLink, kDefaultVisited},
        {"nothing after the second comma", REG_SZ, Text(L"1,2,"), 0, "", kDefaultLink, kDefaultVisited},
        {"number", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4), 0, "", kDefaultLink,
         kDefaultVisited},
        {"binary text", REG_BINARY, Text(L"0,160,0"), 0, "", kDefaultLink, kDefaultVisited},
        {"only the visited colour", 0, "", REG_SZ, Text(L"0,0,160"), kDefaultLink, RGB(0, 0, 160)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<e2e::RegistryOverride> link, visited;
        if (c.linkType) {
            link = std::make_unique<e2e::RegistryOverride>(HKEY_CURRENT_USER, kSettingsKey, L"Anchor Color",
                                                           c.linkType, c.linkData);
        }
        if (c.visitedType) {
            visited = std::make_unique<e2e::RegistryOverride>(HKEY_CURRENT_USER, kSettingsKey,
                                                              L"Anchor Color Visited", c.visitedType, c.visitedData);
        }
        LinkWindow window;
        ASSERT_TRUE(window.Attached());
        const e2e::ScreenCapture before = window.Capture();
        EXPECT_GT(before.Count(c.link), 20);
        if (c.link != kDefaultLink) {
            EXPECT_EQ(before.Count(kDefaultLink), 0);
        }

        window.Link().Navigate();
        const e2e::ScreenCapture after = window.Capture();
        EXPECT_GT(after.Count(c.visited), 20);
        EXPECT_EQ(after.Count(c.link), 0);
    }
    EXPECT_EQ(handler.WaitForOpened(std::size(cases)).size(), std::size(cases));
}

TEST(HyperlinkControlTest, DisabledLinkIsDrawnInTheGreyTextColour) {
    LinkWindow window;
    EnableWindow(window.Control(), FALSE);
    const e2e::ScreenCapture capture = window.Capture();
    EXPECT_GT(capture.Count(GetSysColor(COLOR_GRAYTEXT)), 20);
    EXPECT_EQ(capture.Count(kDefaultLink), 0);
}

TEST(HyperlinkControlTest, TextKeepsTheAlignmentOfTheStaticStyle) {
    for (const DWORD style : {SS_LEFT, SS_CENTER, SS_RIGHT}) {
        LinkWindow window(style);
        const e2e::ScreenCapture capture = window.Capture();
        const RECT text = capture.Bounds(kDefaultLink);
        ASSERT_GT(text.right, 0) << "style " << style;
        const LONG leftGap = text.left;
        const LONG rightGap = capture.Width() - text.right;
        EXPECT_GT(leftGap + rightGap, 60) << "the text is shorter than the control";
        const LONG offCentre = std::abs(leftGap - rightGap);
        EXPECT_LE(style == SS_LEFT ? leftGap : style == SS_RIGHT ? rightGap : offCentre, 3) << "style " << style;
    }
}

TEST(HyperlinkControlTest, TextFollowsNewSizesAndFonts) {
    LinkWindow window(SS_CENTER);
    const auto offCentre = [](const e2e::ScreenCapture& capture, const RECT& text) {
        return std::abs(text.left - (capture.Width() - text.right));
    };
    SetWindowPos(window.Control(), nullptr, 0, 0, 260, 40, SWP_NOMOVE | SWP_NOZORDER);
    const e2e::ScreenCapture narrow = window.Capture();
    const RECT text = narrow.Bounds(kDefaultLink);
    EXPECT_LE(offCentre(narrow, text), 3) << "centred after the size change";

    LOGFONTW largeFont = {};
    largeFont.lfHeight = -3 * (text.bottom - text.top);
    wcscpy(largeFont.lfFaceName, L"Tahoma");
    const HFONT font = CreateFontIndirectW(&largeFont);
    SendMessageW(window.Control(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window.Control(), WM_GETFONT, 0, 0)), font);
    const e2e::ScreenCapture large = window.Capture();
    const RECT bigger = large.Bounds(kDefaultLink);
    EXPECT_GT(bigger.bottom - bigger.top, 2 * (text.bottom - text.top)) << "drawn whole in the new font";
    EXPECT_LE(offCentre(large, bigger), 3);
    DestroyWindow(window.Host());
    DeleteObject(font);
}

class LinkMouseTest : public testing::Test {
protected:
    void SetUp() override {
        const RECT text = window.Capture().Bounds(kDefaultLink);
        ASSERT_GT(text.right, 0);
        onText = {(text.left + text.right) / 2, (text.top + text.bottom) / 2};
        // The control's blank area right of the short text.
        besideText = {text.right + 30, onText.y};
        MouseAt(window.Control(), {-40, -40});
    }
    bool Visited() { return window.Capture().Count(kDefaultVisited) > 0; }

    e2e::UrlHandlerRecorder handler;
    LinkWindow window;
    POINT onText = {};
    POINT besideText = {};
};

TEST_F(LinkMouseTest, ShowsTheHandCursorOnlyOverTheText) {
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    MouseAt(window.Control(), onText);
    EXPECT_EQ(GetCursor(), hand);
    MouseAt(window.Control(), besideText);
    EXPECT_NE(GetCursor(), hand);
    EXPECT_NE(GetCursor(), nullptr);
}

TEST_F(LinkMouseTest, OpensOnlyWhenPressAndReleaseAreBothOnTheText) {
    MouseAt(window.Control(), besideText, MOUSEEVENTF_LEFTDOWN);
    EXPECT_NE(GetFocus(), window.Control()) << "a press beside the text does not take the focus";
    MouseAt(window.Control(), onText, MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(Visited()) << "press beside the text, release on it";
    MouseAt(window.Control(), onText, MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(GetFocus(), window.Control());
    MouseAt(window.Control(), besideText, MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(Visited()) << "press on the text, release beside it";

    // Not a double click of the earlier press.
    Sleep(GetDoubleClickTime() + 100);
    MouseAt(window.Control(), onText, MOUSEEVENTF_LEFTDOWN);
    MouseAt(window.Control(), onText, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(Visited());
    EXPECT_EQ(handler.WaitForOpened(1), std::vector<std::wstring>{kAddress});
}

TEST(HyperlinkControlTest, TooltipShowsTheTargetOverTheText) {
    LinkWindow window;
    const std::vector<HWND> tooltips = ThreadTooltips();
    ASSERT_EQ(tooltips.size(), 1u);
    const HWND tooltip = tooltips[0];
    ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[256] = {};
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.lpszText = text;
    ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(std::wstring(text), kAddress);
    EXPECT_EQ(tool.hwnd, window.Control());
    EXPECT_EQ(tool.uId, 1u);
    const RECT drawn = window.Capture().Bounds(kDefaultLink);
    RECT overlap = {};
    EXPECT_TRUE(IntersectRect(&overlap, &tool.rect, &drawn));
    EXPECT_LE(tool.rect.right, drawn.right + 4) << "the tool covers the text, not the whole control";
}

TEST(HyperlinkControlTest, DestroyingTheWindowReleasesFontsAndTooltip) {
    e2e::GdiUseCounter counter;
    const auto tooltips = [] { return ThreadTooltips().size(); };
    const size_t tooltipsBefore = tooltips();
    for (const bool withFont : {true, false}) {
        auto window = std::make_unique<LinkWindow>(SS_LEFT, withFont);
        // The link font, and without a given font the icon-title font too.
        EXPECT_EQ(counter.LiveFonts(), withFont ? 1 : 2);
        EXPECT_EQ(tooltips(), tooltipsBefore + 1);
        DestroyWindow(window->Host());
        EXPECT_EQ(counter.LiveFonts(), 0);
        EXPECT_EQ(tooltips(), tooltipsBefore);
        EXPECT_EQ(counter.HeldDcs(), 0);
    }
}

}  // namespace
