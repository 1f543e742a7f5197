#include "ui/dialog_layout.h"

#include "base/win_handles.h"
#include "base/window_text.h"
#include "text/ui/dialog_placement.h"

#include <string>

namespace tavo::ui {

namespace {

RECT RectInDialog(HWND dialog, HWND control) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void SetRectInDialog(HWND control, const RECT& rect) {
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The rectangle the control's text needs, drawn as a static text control
// draws it, starting at the origin with the given width.
RECT MeasureText(HWND control, LONG width, UINT format) {
    RECT measured = {0, 0, width, 0};
    const std::wstring text = base::WindowText(control);
    base::WindowDc dc(control);
    if (!dc) return measured;
    base::SelectedObject font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    DrawTextW(dc.Get(), text.c_str(), -1, &measured, DT_CALCRECT | DT_EXPANDTABS | format);
    return measured;
}

text::ScreenBox BoxOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

RECT ControlRect(HWND dialog, int id) { return RectInDialog(dialog, GetDlgItem(dialog, id)); }

void CentreDialog(HWND dialog) {
    const HWND owner = GetWindow(dialog, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    RECT centre = monitor.rcWork;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &centre);
    RECT own = {};
    GetWindowRect(dialog, &own);
    const text::ScreenPoint corner =
        text::CentredPosition(BoxOf(centre), own.right - own.left, own.bottom - own.top, BoxOf(monitor.rcWork));
    SetWindowPos(dialog, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GrowToFitText(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return;
    RECT rect = RectInDialog(dialog, control);
    const LONG needed = MeasureText(control, rect.right - rect.left, DT_WORDBREAK).bottom;
    const LONG grow = needed - (rect.bottom - rect.top);
    if (grow <= 0) return;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == control) continue;
        RECT other = RectInDialog(dialog, child);
        if (other.top >= rect.bottom) {
            other.top += grow;
            other.bottom += grow;
        } else if (other.top <= rect.top && other.bottom >= rect.bottom) {
            other.bottom += grow;
        } else {
            continue;
        }
        SetRectInDialog(child, other);
    }
    rect.bottom += grow;
    SetRectInDialog(control, rect);
    RECT window = {};
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + grow,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WidenToFitText(HWND dialog, int id, LONG rightLimit) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return;
    RECT rect = RectInDialog(dialog, control);
    const LONG needed = rect.left + MeasureText(control, 0, DT_SINGLELINE).right;
    const LONG right = needed < rightLimit ? needed : rightLimit;
    if (right <= rect.right) return;
    rect.right = right;
    SetRectInDialog(control, rect);
}

}  // namespace tavo::ui
