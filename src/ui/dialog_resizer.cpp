#include "ui/dialog_resizer.h"

namespace tavo::ui {

namespace {

SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

// The control's rectangle after the client area grew by dx and dy.
RECT Follow(RECT rect, unsigned flags, int dx, int dy) {
    if (flags & (kGrowRight | kMoveRight)) rect.right += dx;
    if (flags & kMoveRight) rect.left += dx;
    if (flags & (kGrowDown | kMoveDown)) rect.bottom += dy;
    if (flags & kMoveDown) rect.top += dy;
    return rect;
}

}  // namespace

void DialogResizer::Attach(HWND dialog, std::initializer_list<ControlAnchor> anchors) {
    dialog_ = dialog;
    SetWindowLongPtrW(dialog, GWL_STYLE, GetWindowLongPtrW(dialog, GWL_STYLE) | WS_CLIPCHILDREN);
    SetWindowLongPtrW(dialog, GWL_EXSTYLE, GetWindowLongPtrW(dialog, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    RECT client;
    GetClientRect(dialog, &client);
    initialClient_ = SizeOf(client);
    grip_ = CreateWindowExW(0, L"SCROLLBAR", nullptr,
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                            0, 0, client.right, client.bottom, dialog, nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), nullptr);
    if (grip_) {
        RECT gripRect;
        GetWindowRect(grip_, &gripRect);
        gripSize_ = SizeOf(gripRect);
    }

    RECT window;
    GetWindowRect(dialog, &window);
    minimumTrack_ = SizeOf(window);
    // An entry for every anchor; one whose control the dialog lacks stays
    // empty and is left alone.
    controls_ = std::vector<Placed>(anchors.size());
    Placed* placed = controls_.data();
    for (const ControlAnchor& anchor : anchors) {
        Placed& entry = *placed++;
        entry.control = GetDlgItem(dialog, anchor.id);
        if (!entry.control) continue;
        entry.flags = anchor.flags;
        GetWindowRect(entry.control, &entry.initial);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&entry.initial), 2);
    }
    attached_ = true;
}

void DialogResizer::Resize(int clientWidth, int clientHeight) {
    if (!attached_) return;
    const int dx = clientWidth - initialClient_.cx;
    const int dy = clientHeight - initialClient_.cy;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()) + 1);
    for (const Placed& placed : controls_) {
        if (!placed.control) continue;
        const RECT rect = Follow(placed.initial, placed.flags, dx, dy);
        if (moves) {
            moves = DeferWindowPos(moves, placed.control, nullptr, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (moves && grip_) {
        moves = DeferWindowPos(moves, grip_, nullptr, clientWidth - gripSize_.cx, clientHeight - gripSize_.cy, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves) EndDeferWindowPos(moves);
    RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DialogResizer::LimitTracking(MINMAXINFO& limits) const {
    if (!attached_) return;
    limits.ptMinTrackSize = {minimumTrack_.cx, minimumTrack_.cy};
}

}  // namespace tavo::ui
