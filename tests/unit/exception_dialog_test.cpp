// The "Java Fehler" dialog in this process: its resource layout, the trace
// box, centring, and resizing by the anchor rules.
#include "report/exception_dialog.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace tavo::report;

namespace {

// Runs the dialog on a thread of its own (with an owner window made on that
// thread when asked), so that the test drives it from outside as a user would.
class OpenDialog {
public:
    // Starts the dialog on its own thread and returns once the window is found or the wait gives
    // up. In the second case window_ stays null, so tests check Window() before using it. The
    // rectangle behind ownerRect is read on the new thread, so it has to stay alive while the
    // dialog opens.
    explicit OpenDialog(std::wstring trace, const RECT* ownerRect = nullptr) : dialog_(std::move(trace)) {
        thread_ = std::thread([this, ownerRect] {
            HWND owner = nullptr;
            if (ownerRect) {
                owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, ownerRect->left, ownerRect->top,
                                        ownerRect->right - ownerRect->left, ownerRect->bottom - ownerRect->top,
                                        nullptr, nullptr, nullptr, nullptr);
            }
            // Published before Run blocks, because the waiting test thread needs this id to
            // enumerate the dialog's windows.
            threadId_ = GetCurrentThreadId();
            result_ = dialog_.Run(owner);
            // A window can be destroyed only by the thread that created it, so the owner goes here
            // and not in the destructor.
            if (owner) DestroyWindow(owner);
        });
        WaitForWindow();
    }
    // A test that leaves early through an ASSERT still ends its dialog here; destroying a joinable
    // std::thread would terminate the process. After an explicit Close the thread is no longer
    // joinable and this does nothing.
    ~OpenDialog() { Close(IDCANCEL); }

    HWND Window() const { return window_; }
    HWND Control(int id) const { return GetDlgItem(window_, id); }

    // Ends the dialog as the button would and returns the dialog's result.
    INT_PTR Close(int button) {
        // Makes a second call harmless: it only returns the stored result.
        if (thread_.joinable()) {
            WaitForWindow();
            // The message carries the control id in the low word and the notification in the high
            // word, as a real button click does. It is posted, so the dialog's own message loop
            // picks it up, and the join below then waits for Run to return.
            PostMessageW(window_, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            thread_.join();
        }
        return result_;
    }

private:
    // The first dialog of a fresh prefix may take many seconds to come up
    // on a busy machine (fonts and themes are set up on first use); the wait
    // ends as soon as the window is there.
    void WaitForWindow() {
        // 6000 rounds of 10 ms give the dialog about a minute.
        for (int i = 0; i < 6000 && !window_; ++i) {
            Sleep(10);
            // Zero means that the thread has not yet published its id, so there is nothing to
            // enumerate.
            if (threadId_) EnumThreadWindows(threadId_, &OpenDialog::Find, reinterpret_cast<LPARAM>(&window_));
        }
    }

    // Picks the first visible window of class #32770, the system's dialog class. The class check
    // passes over the STATIC owner window, and the visibility check passes over a dialog that is
    // created but not yet shown.
    static BOOL CALLBACK Find(HWND window, LPARAM found) {
        wchar_t name[16];
        if (!IsWindowVisible(window) || !GetClassNameW(window, name, 16) || std::wstring(name) != L"#32770")
            return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        // Ends the enumeration, so that a later window cannot replace the one found.
        return FALSE;
    }

    UncaughtExceptionDialog dialog_;
    std::atomic<DWORD> threadId_{0};
    std::atomic<INT_PTR> result_{0};
    // Not atomic, unlike the two above: EnumThreadWindows calls Find on the calling thread, so
    // only the test's side writes and reads it.
    HWND window_ = nullptr;
    std::thread thread_;
};

std::wstring TextOf(HWND window) {
    // One character more than the reported length leaves room for the NUL. The reported length may
    // exceed the real one, so the next step cuts the string to the count actually copied, which
    // excludes the NUL.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64];
    return std::wstring(name, static_cast<size_t>(GetClassNameW(window, name, 64)));
}

// A control's rectangle in the dialog's client coordinates.
RECT ClientRect(HWND dialog, HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // A null source window means screen coordinates; the count of 2 converts the RECT as its two
    // corner points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The outer size including the frame, which is the measure SetWindowPos takes.
SIZE WindowSize(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Allows one pixel on each edge, since dialog units and pixels do not convert without rounding.
void ExpectNear(const RECT& actual, const RECT& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 1) << what;
    EXPECT_NEAR(actual.top, expected.top, 1) << what;
    EXPECT_NEAR(actual.right, expected.right, 1) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1) << what;
}

// Whether the window shows a strongly red pixel, read back from the screen.
bool HasRedPixel(HWND window) {
    // Has a pending WM_PAINT handled first, so that the pixels read below are not from before the
    // drawing.
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    bool found = false;
    for (int y = 0; y < client.bottom && !found; ++y) {
        for (int x = 0; x < client.right && !found; ++x) {
            const COLORREF colour = GetPixel(dc, x, y);
            // All three channels count: a light grey of 192,192,192 has enough red but fails on
            // green and blue, while 255,0,0 passes.
            found = colour != CLR_INVALID && GetRValue(colour) > 180 && GetGValue(colour) < 90 && GetBValue(colour) < 90;
        }
    }
    ReleaseDC(window, dc);
    return found;
}

// Mixes umlauts, Chinese characters and the euro sign, which no single ANSI code page of Western
// Europe holds together, so a narrowing conversion on the way to the edit box would show. Lines
// end in CR LF because a multiline edit control breaks lines there.
const std::wstring kTrace =
    L"java.lang.IllegalStateException: Gr\u00f6\u00dfe \u00fcberschritten \u4e2d\u6587 \u20ac\r\n"
    L"\tat com.example.App.run(App.java:12)\r\n"
    L"\tat com.example.App.main(App.java:7)\r\n";

struct ControlSpec {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    RECT units;  // left, top, right, bottom in dialog units
    // Bits that must be set; further style bits of the control are ignored.
    DWORD styles;
};

TEST(ExceptionDialogTest, ShowsTheResourceLayoutWithTheTraceReadOnly) {
    OpenDialog open(kTrace);
    HWND dialog = open.Window();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog), L"Java Fehler");
    const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN),
              WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN);
    // The frame must be resizable, so the modal look comes from the extended style checked next
    // and not from DS_MODALFRAME.
    EXPECT_EQ(style & DS_MODALFRAME, 0);
    EXPECT_NE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);

    const ControlSpec controls[] = {
        {IDOK, L"Button", L"Ignorieren", {153, 210, 203, 224}, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {IDCANCEL, L"Button", L"Stop", {209, 210, 259, 224}, WS_TABSTOP},
        {IDC_EXCEPTION_GROUP, L"Button", L"Unbehandelte Ausnahme", {8, 11, 267, 232}, BS_GROUPBOX},
        {IDC_EXCEPTION_INTRO, L"Static", L"Der Javaprozess hat die folgende unbehandelte Ausnahme ausgegeben:",
         {42, 28, 259, 44}, SS_LEFT},
        {IDC_EXCEPTION_TRACE, L"Edit", kTrace.c_str(), {16, 54, 259, 156},
         ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
        {IDC_EXCEPTION_CHOICE, L"Static",
         L"Klicken Sie auf Ignorieren, um fortzufahren und die Ausnahme zu \u00fcbergehen oder Stop, um die "
         L"Anwendung zu schlie\u00dfen.",
         {16, 164, 259, 182}, SS_LEFT},
        {IDC_EXCEPTION_WARNING, L"Static",
         L"Achtung: Wenn Sie die Anwendung anhalten, gehen alle nicht gespeicherten Daten verloren.",
         {16, 187, 259, 205}, SS_LEFT},
    };
    for (const ControlSpec& c : controls) {
        SCOPED_TRACE(c.id);
        HWND control = open.Control(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), c.className);
        EXPECT_EQ(TextOf(control), c.text);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE)) & c.styles, c.styles);
        RECT expected = c.units;
        // Converts in place with the dialog's own font metrics, hence the copy; the expected
        // pixels follow the font in use.
        MapDialogRect(dialog, &expected);
        ExpectNear(ClientRect(dialog, control), expected, "position");
    }
    // The group box encloses the other controls, and this style has siblings beneath it painted
    // before it.
    EXPECT_NE(GetWindowLongPtrW(open.Control(IDC_EXCEPTION_GROUP), GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    HWND trace = open.Control(IDC_EXCEPTION_TRACE);
    EXPECT_TRUE((GetWindowLongPtrW(trace, GWL_STYLE) & WS_BORDER) ||
                (GetWindowLongPtrW(trace, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    // The standard error icon, drawn: a red disc.
    HWND icon = open.Control(IDC_EXCEPTION_ICON);
    EXPECT_NE(SendMessageW(icon, STM_GETICON, 0, 0), 0);
    EXPECT_TRUE(HasRedPixel(icon));
    // The high word of the answer holds the DC_HASDEFID flag, so only the low word is the button
    // id.
    EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDOK);
    EXPECT_EQ(open.Close(IDOK), IDOK);
}

TEST(ExceptionDialogTest, LongLinesAreNotWrapped) {
    const std::wstring longLine = L"java.lang.RuntimeException: " + std::wstring(600, L'x') + L"\r\n\tat A.b(A.java:1)";
    OpenDialog open(longLine);
    ASSERT_NE(open.Window(), nullptr);
    // The edit control counts lines as displayed, so wrapping the first line of 628 characters
    // would raise the number. Two means that only the CR LF broke the text.
    EXPECT_EQ(SendMessageW(open.Control(IDC_EXCEPTION_TRACE), EM_GETLINECOUNT, 0, 0), 2);
}

TEST(ExceptionDialogTest, OpensCentredOverItsOwnerOrTheWorkArea) {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT owner = {100, 80, 900, 780};
    // The cast gives both list elements the type const RECT*; a bare nullptr would leave the list
    // without a common type.
    for (const RECT* over : {static_cast<const RECT*>(nullptr), &owner}) {
        SCOPED_TRACE(over ? "owner" : "work area");
        OpenDialog open(kTrace, over);
        ASSERT_NE(open.Window(), nullptr);
        const RECT area = over ? *over : work;
        RECT self;
        GetWindowRect(open.Window(), &self);
        // For the owner above, the centre is (500, 430), so the dialog's centre may lie between
        // 499 and 501 across and 429 and 431 down. The pixel of tolerance covers odd sizes halved
        // in integers.
        EXPECT_NEAR((self.left + self.right) / 2, (area.left + area.right) / 2, 1);
        EXPECT_NEAR((self.top + self.bottom) / 2, (area.top + area.bottom) / 2, 1);
    }
}

TEST(ExceptionDialogTest, ResizingFollowsTheAnchorsAndStopsAtTheOpeningSize) {
    OpenDialog open(kTrace);
    HWND dialog = open.Window();
    ASSERT_NE(dialog, nullptr);
    // The order matters: before and moves below are indexed by the same position.
    const int ids[] = {IDOK, IDCANCEL, IDC_EXCEPTION_GROUP, IDC_EXCEPTION_ICON, IDC_EXCEPTION_INTRO,
                       IDC_EXCEPTION_TRACE, IDC_EXCEPTION_CHOICE, IDC_EXCEPTION_WARNING};
    RECT before[8];
    for (int i = 0; i < 8; ++i) before[i] = ClientRect(dialog, open.Control(ids[i]));
    const SIZE opening = WindowSize(dialog);

    constexpr int dx = 200, dy = 150;
    SetWindowPos(dialog, nullptr, 0, 0, opening.cx + dx, opening.cy + dy, SWP_NOMOVE | SWP_NOZORDER);
    // left, top, right, bottom: how far each edge moves (x1: by dx or dy).
    const int moves[8][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 0},
                             {0, 0, 1, 0}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 1}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(ids[i]);
        const RECT& b = before[i];
        const RECT expected = {b.left + moves[i][0] * dx, b.top + moves[i][1] * dy, b.right + moves[i][2] * dx,
                               b.bottom + moves[i][3] * dy};
        ExpectNear(ClientRect(dialog, open.Control(ids[i])), expected, "after growing");
    }
    // The size grip sits in the bottom-right corner.
    HWND grip = FindWindowExW(dialog, nullptr, L"ScrollBar", nullptr);
    ASSERT_NE(grip, nullptr);
    EXPECT_NE(GetWindowLongPtrW(grip, GWL_STYLE) & SBS_SIZEGRIP, 0);
    RECT client;
    GetClientRect(dialog, &client);
    const RECT gripRect = ClientRect(dialog, grip);
    EXPECT_EQ(gripRect.right, client.right);
    EXPECT_EQ(gripRect.bottom, client.bottom);

    // Goes from the enlarged size straight to one below the opening size; the dialog must stop at
    // the opening size in both directions.
    SetWindowPos(dialog, nullptr, 0, 0, opening.cx - 120, opening.cy - 90, SWP_NOMOVE | SWP_NOZORDER);
    const SIZE shrunk = WindowSize(dialog);
    EXPECT_EQ(shrunk.cx, opening.cx);
    EXPECT_EQ(shrunk.cy, opening.cy);
    // Growing and shrinking again must leave no drift in the positions.
    for (int i = 0; i < 8; ++i) ExpectNear(ClientRect(dialog, open.Control(ids[i])), before[i], "back at the start");
}

}  // namespace
