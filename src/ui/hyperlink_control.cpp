#include "ui/hyperlink_control.h"

#include "base/registry_keys.h"
#include "base/system_library.h"
#include "base/window_text.h"
#include "text/ui/link_colour.h"
#include "ui/shell_calls.h"

#include <commctrl.h>
#include <windowsx.h>

namespace tavo::ui {

namespace {

// The window property through which the procedure finds its object.
constexpr wchar_t kObjectProperty[] = L"Tavo.HyperlinkControl";
// The last mouse message relayed to the tooltip.
constexpr UINT kLastMouseMessage = 0x020D;

bool IsStaticClass(HWND window) {
    wchar_t name[64];
    const int length = GetClassNameW(window, name, 64);
    return length > 0 && CompareStringOrdinal(name, length, L"static", -1, TRUE) == CSTR_EQUAL;
}

// Static types that show no text of their own.
bool ShowsNoText(LONG_PTR style) {
    const LONG_PTR type = style & SS_TYPEMASK;
    return type == SS_ICON || (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_OWNERDRAW ||
           type == SS_BITMAP || type == SS_ENHMETAFILE;
}

// Tooltips of common controls before version 6 of Windows reject the size
// that includes the final reserved member.
UINT ToolInfoSize() {
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    const bool modern = GetVersionExW(&version) && version.dwMajorVersion > 5;
    return modern ? TTTOOLINFOW_V3_SIZE : TTTOOLINFOW_V2_SIZE;
}

// The link's one tool: its rectangle in the link window.
TOOLINFOW LinkTool(HWND window, const RECT& rect) {
    TOOLINFOW tool = {};
    tool.cbSize = ToolInfoSize();
    tool.hwnd = window;
    tool.uId = 1;
    tool.rect = rect;
    return tool;
}

// A colour value of the browser settings: a string of at most 11
// characters that ends with its NUL; anything else keeps the colour.
void ReadColourValue(HKEY key, const wchar_t* name, COLORREF& colour) {
    wchar_t data[12];
    DWORD type = 0;
    DWORD size = sizeof data;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS) return;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return;
    const DWORD count = size / sizeof(wchar_t);
    if (size % sizeof(wchar_t) != 0 || count == 0 || data[count - 1] != L'\0') return;
    std::uint32_t parsed = 0;
    // The text ends at its first NUL, at the latest the final one.
    if (text::ParseLinkColour(std::wstring_view(data), parsed)) colour = parsed;
}

// The point of a mouse message, in client coordinates.
POINT MousePoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

HyperlinkControl::~HyperlinkControl() { Detach(); }

bool HyperlinkControl::Attach(HWND window) {
    if (window_ || !IsWindow(window) || !SetPropW(window, kObjectProperty, this)) return false;
    const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    if (!previous) {
        RemovePropW(window, kObjectProperty);
        return false;
    }
    window_ = window;
    previousProc_ = reinterpret_cast<WNDPROC>(previous);
    Initialize();
    return true;
}

void HyperlinkControl::Initialize() {
    if (IsStaticClass(window_)) {
        const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
        SetWindowLongPtrW(window_, GWL_STYLE, style | SS_NOTIFY);
        if (ShowsNoText(style)) paintLabel_ = false;
    }
    cursor_ = LoadCursorW(nullptr, IDC_HAND);
    if (paintLabel_) {
        if (!normalFont_) {
            LOGFONTW iconTitleFont;
            if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof iconTitleFont, &iconTitleFont, 0)) {
                ownedNormalFont_.Reset(CreateFontIndirectW(&iconTitleFont));
                normalFont_ = static_cast<HFONT>(ownedNormalFont_.Get());
            }
        }
        CreateLinkFont();
    }
    commonControls_.Load(L"comctl32.dll");
    const auto initialize = commonControls_.Find<decltype(&::InitCommonControlsEx)>("InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes = {sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    if (initialize && initialize(&classes)) {
        tooltip_.Reset(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                       CW_USEDEFAULT, window_, nullptr, nullptr, nullptr));
    }
    if (label_.empty()) label_ = base::WindowText(window_);
    ComputeLinkRect();
    if (target_.empty() && !label_.empty()) target_ = label_;
    if (tooltip_) RegisterTool();
    if (paintLabel_) ReadLinkColours();
}

void HyperlinkControl::CreateLinkFont() {
    LOGFONTW font = {};
    const HGDIOBJ base = normalFont_ ? static_cast<HGDIOBJ>(normalFont_) : GetStockObject(SYSTEM_FONT);
    if (!GetObjectW(base, sizeof font, &font)) return;
    font.lfUnderline = TRUE;
    ownedLinkFont_.Reset(CreateFontIndirectW(&font));
}

UINT HyperlinkControl::Alignment() const {
    const LONG_PTR type = GetWindowLongPtrW(window_, GWL_STYLE) & SS_TYPEMASK;
    return type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
}

void HyperlinkControl::ComputeLinkRect() {
    RECT client = {};
    GetClientRect(window_, &client);
    RECT measured = client;
    const UINT alignment = Alignment();
    {
        base::WindowDc dc(window_);
        if (dc) {
            base::SelectedObject font(dc.Get(), LinkFont() ? LinkFont() : normalFont_);
            DrawTextW(dc.Get(), Text().c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | alignment);
        }
    }
    // The measure starts at the left edge; centred and right-aligned text
    // is drawn further right.
    const LONG spare = client.right - measured.right;
    const LONG shift = alignment == DT_CENTER ? spare / 2 : alignment == DT_RIGHT ? spare : 0;
    measured.left += shift;
    measured.right += shift;
    linkRect_ = measured;
    // The tool follows the text once it is registered.
    if (!tooltip_ || target_.empty()) return;
    TOOLINFOW tool = LinkTool(window_, linkRect_);
    SendMessageW(tooltip_.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HyperlinkControl::RegisterTool() {
    TOOLINFOW tool = LinkTool(window_, linkRect_);
    tool.lpszText = const_cast<wchar_t*>(target_.c_str());
    SendMessageW(tooltip_.Get(), TTM_ACTIVATE, TRUE, 0);
    SendMessageW(tooltip_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void HyperlinkControl::ReadLinkColours() {
    const base::UniqueKey key = base::OpenRegistryKey(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\Settings", base::RegistryView::Default);
    if (!key) return;
    ReadColourValue(key.Get(), L"Anchor Color", linkColour_);
    ReadColourValue(key.Get(), L"Anchor Color Visited", visitedColour_);
}

void HyperlinkControl::Paint(HDC dc) const {
    RECT client = {};
    GetClientRect(window_, &client);
    const HWND parent = GetParent(window_);
    const auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                                       reinterpret_cast<WPARAM>(dc),
                                                                       reinterpret_cast<LPARAM>(window_)))
                              : nullptr;
    if (brush) FillRect(dc, &client, brush);

    SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = !IsWindowEnabled(window_) ? GetSysColor(COLOR_GRAYTEXT)
                            : visited_                ? visitedColour_
                                                      : linkColour_;
    const COLORREF previousColour = SetTextColor(dc, colour);
    {
        base::SelectedObject font(dc, LinkFont() ? LinkFont() : normalFont_);
        RECT text = linkRect_;
        DrawTextW(dc, Text().c_str(), -1, &text, DT_WORDBREAK | Alignment());
        if (GetFocus() == window_) DrawFocusRect(dc, &linkRect_);
    }
    SetTextColor(dc, previousColour);
}

void HyperlinkControl::Repaint(bool now) const {
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (now) UpdateWindow(window_);
}

bool HyperlinkControl::InLink(POINT point) const {
    return point.x >= linkRect_.left && point.x < linkRect_.right && point.y >= linkRect_.top &&
           point.y < linkRect_.bottom;
}

void HyperlinkControl::Navigate() {
    if (!ShellCalls().Open(target_)) return;
    visited_ = true;
    if (window_) Repaint(false);
}

LRESULT CALLBACK HyperlinkControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<HyperlinkControl*>(GetPropW(window, kObjectProperty));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT HyperlinkControl::PassOn(UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcW(previousProc_, window_, message, wParam, lParam);
}

LRESULT HyperlinkControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= kLastMouseMessage && tooltip_) {
        MSG relayed = {window_, message, wParam, lParam, 0, {}};
        SendMessageW(tooltip_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (!paintLabel_) break;
        if (wParam) {
            Paint(reinterpret_cast<HDC>(wParam));
        } else {
            base::PaintScope paint(window_);
            if (paint.Dc()) Paint(paint.Dc());
        }
        return 0;
    case WM_ERASEBKGND:
        if (!paintLabel_) break;
        return 1;
    case WM_MOUSEMOVE:
        if (!target_.empty() && InLink(MousePoint(lParam))) SetCursor(cursor_);
        break;
    case WM_SETCURSOR: {
        POINT cursor = {};
        GetCursorPos(&cursor);
        ScreenToClient(window_, &cursor);
        if (!target_.empty() && InLink(cursor)) return TRUE;
        break;
    }
    case WM_LBUTTONDOWN:
        if (InLink(MousePoint(lParam))) {
            SetFocus(window_);
            SetCapture(window_);
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window_) {
            ReleaseCapture();
            if (InLink(MousePoint(lParam))) Navigate();
        }
        break;
    case WM_CHAR:
        if (wParam == 13 || wParam == 32) Navigate();
        return 0;
    case WM_GETDLGCODE: {
        // A dialog turns Enter into its default button unless the control
        // asks for that key itself.
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        const bool enter = pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
        return DLGC_WANTCHARS | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (paintLabel_) Repaint(false);
        break;
    case WM_ENABLE:
        Repaint(true);
        break;
    case WM_SETFONT: {
        const LRESULT result = PassOn(message, wParam, lParam);
        const auto font = reinterpret_cast<HFONT>(wParam);
        if (ownedNormalFont_.Get() != font) ownedNormalFont_.Reset();
        normalFont_ = font;
        if (ownedLinkFont_) CreateLinkFont();
        ComputeLinkRect();
        if (lParam) Repaint(true);
        return result;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(normalFont_);
    case WM_SIZE:
        ComputeLinkRect();
        Repaint(false);
        break;
    case WM_UPDATEUISTATE:
        return 0;
    case WM_DESTROY:
        ReleaseOwned();
        break;
    case WM_NCDESTROY: {
        const WNDPROC previous = previousProc_;
        const HWND window = window_;
        Detach();
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    default:
        break;
    }
    return PassOn(message, wParam, lParam);
}

void HyperlinkControl::ReleaseOwned() {
    // The tooltip belongs to the link's top-level window, which may have
    // destroyed it already.
    if (IsWindow(tooltip_.Get())) {
        tooltip_.Reset();
    } else {
        tooltip_.Release();
    }
    if (ownedNormalFont_) normalFont_ = nullptr;
    ownedNormalFont_.Reset();
    ownedLinkFont_.Reset();
}

void HyperlinkControl::Detach() {
    if (!window_) return;
    if (GetWindowLongPtrW(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProc)) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
    }
    RemovePropW(window_, kObjectProperty);
    window_ = nullptr;
}

}  // namespace tavo::ui
