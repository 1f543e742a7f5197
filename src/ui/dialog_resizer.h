// Lets a dialog be resized: its controls follow the right and bottom edges
// by anchor rules, a size grip sits in the bottom-right corner, and the
// dialog never gets smaller than it was when it opened.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace tavo::ui {

enum AnchorFlags : unsigned {
    kGrowRight = 1,  // the right edge keeps its distance to the dialog's right edge
    kGrowDown = 2,   // the bottom edge keeps its distance to the dialog's bottom edge
    kMoveRight = 4,  // the whole control keeps its distance to the right edge
    kMoveDown = 8,   // the whole control keeps its distance to the bottom edge
};

struct ControlAnchor {
    int id;
    unsigned flags;
};

class DialogResizer {
public:
    // Call from WM_INITDIALOG once the dialog has its position: makes the
    // frame resizable without a caption icon, adds the size grip and records
    // the opening size and the controls' rectangles.
    void Attach(HWND dialog, std::initializer_list<ControlAnchor> anchors);
    // WM_SIZE with the new client size.
    void Resize(int clientWidth, int clientHeight);
    // WM_GETMINMAXINFO.
    void LimitTracking(MINMAXINFO& limits) const;

private:
    struct Placed {
        HWND control;
        unsigned flags;
        RECT initial;  // in client coordinates of the opening size
    };

    HWND dialog_ = nullptr;
    std::vector<Placed> controls_;
    SIZE initialClient_ = {};
    SIZE minimumTrack_ = {};
    bool attached_ = false;
    // A child window of the dialog, destroyed with it.
    HWND grip_ = nullptr;
    SIZE gripSize_ = {};
};

}  // namespace tavo::ui
