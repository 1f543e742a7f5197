// A static text control turned into a link: drawn underlined in the link
// colours, a hand cursor and a tooltip over the text, and the address opened
// with its default handler on a click or on Enter or Space.
#pragma once

#include "base/system_library.h"
#include "base/win_handles.h"

#include <string>

namespace tavo::ui {

class HyperlinkControl {
public:
    HyperlinkControl() = default;
    // A window that outlives the object gets its own procedure back.
    ~HyperlinkControl();
    HyperlinkControl(const HyperlinkControl&) = delete;
    HyperlinkControl& operator=(const HyperlinkControl&) = delete;

    // The base font, borrowed (never deleted); set before Attach.
    HFONT NormalFont() const { return normalFont_; }
    void SetNormalFont(HFONT font) { normalFont_ = font; }

    // Subclasses the window and initialises the link from its text. False,
    // and the window left as it was, when it cannot be subclassed.
    [[nodiscard]] bool Attach(HWND window);
    // Opens the target; after a successful open the link is drawn visited.
    void Navigate();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam) const;
    void Initialize();
    void CreateLinkFont();
    void ComputeLinkRect();
    void RegisterTool();
    void ReadLinkColours();
    void Paint(HDC dc) const;
    void Repaint(bool now) const;
    void ReleaseOwned();
    void Detach();

    HFONT LinkFont() const { return static_cast<HFONT>(ownedLinkFont_.Get()); }
    // What is drawn and measured: the label, or the target without one.
    const std::wstring& Text() const { return label_.empty() ? target_ : label_; }
    UINT Alignment() const;
    // Whether the point, in client coordinates, is on the text (its left
    // and top edges included, as everywhere in Windows).
    [[nodiscard]] bool InLink(POINT point) const;

    // The tooltip class lives in the common controls; declared first, so
    // released after the tooltip.
    base::SystemLibrary commonControls_;
    HWND window_ = nullptr;
    WNDPROC previousProc_ = nullptr;
    std::wstring label_;
    std::wstring target_;
    HCURSOR cursor_ = nullptr;
    HFONT normalFont_ = nullptr;
    // The fonts created here; the link font is always one of them.
    base::UniqueGdiObject ownedNormalFont_;
    base::UniqueGdiObject ownedLinkFont_;
    RECT linkRect_ = {};
    base::UniqueWindow tooltip_;
    COLORREF linkColour_ = RGB(0, 0, 255);
    COLORREF visitedColour_ = RGB(128, 0, 128);
    bool paintLabel_ = true;
    bool visited_ = false;
};

}  // namespace tavo::ui
