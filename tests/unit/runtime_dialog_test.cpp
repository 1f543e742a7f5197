// The runtime-not-found dialog on this thread, driven from a second thread
// that operates it and Wine's real folder browser.
#include "runtime/runtime_dialog.h"

#include "launcher/picked_runtime_check.h"

#include "dialog_drive.h"
#include "gdi_use_counter.h"
#include "launcher_driver.h"
#include "resources/resource_ids.h"
#include "runtime_layout.h"
#include "screen_capture.h"
#include "ui/dialog_layout.h"
#include "url_handler.h"

#include <gtest/gtest.h>

#include <atomic>

#include <functional>
#include <thread>

using namespace tavo::text;
using namespace tavo::ui;
using namespace tavo::config;
using namespace tavo::runtime;
using namespace tavo::launcher;

namespace {

const wchar_t* const kCaption = L"JRE nicht gefunden";
const wchar_t* const kMessage = L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. (Testtext) von:";

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// Shows the dialog on this thread while drive operates it from a second
// thread; a dialog still open after drive is cancelled, with any folder
// browser it left open, and so is one that came up too late for drive, so
// that a failed step fails the test instead of leaving it waiting.
INT_PTR ShowAndDrive(RuntimeNotFoundDialog& dialog, const std::function<void(HWND)>& drive, HWND owner = nullptr) {
    const DWORD thread = GetCurrentThreadId();
    std::atomic<bool> ended{false};
    std::thread driver([&] {
        // The first dialog of a fresh prefix may take long to come up on a
        // busy machine; the wait ends as soon as it is there.
        HWND window = e2e::WaitForWindow([&] { return e2e::FindThreadDialog(thread, kCaption); }, 60000);
        if (window) {
            drive(window);
        } else {
            ADD_FAILURE() << "the dialog did not show";
        }
        while (!ended) {
            if (!window) window = e2e::FindThreadDialog(thread, kCaption);
            if (window && IsWindow(window)) {
                if (const HWND browser = e2e::FindFolderBrowser(window)) PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
                PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            }
            Sleep(50);
        }
    });
    const INT_PTR result = dialog.ShowModal(owner);
    ended = true;
    driver.join();
    return result;
}

// Picks a folder in the folder browser that the Browse button opens; with
// an empty folder the browser is cancelled instead.
void Pick(HWND dialog, const std::wstring& folder) {
    e2e::ClickButton(dialog, IDC_BROWSE_RUNTIME);
    const HWND browser = e2e::WaitForWindow([&] { return e2e::FindFolderBrowser(dialog); });
    ASSERT_NE(browser, nullptr) << "no folder browser";
    EXPECT_NE(e2e::StaticTexts(browser).find(L"Nach dem JRE-Verzeichnis suchen"), std::wstring::npos);
    if (folder.empty()) {
        e2e::ClickButton(browser, IDCANCEL);
    } else {
        ASSERT_TRUE(e2e::SelectBrowserFolder(browser, folder));
        ASSERT_TRUE(e2e::WaitUntil([&] { return Enabled(browser, IDOK); })) << "the browser does not accept the folder";
        e2e::ClickButton(browser, IDOK);
    }
    ASSERT_TRUE(e2e::WaitUntil([&] { return !IsWindow(browser); })) << "the folder browser stays";
    // Answered once the dialog's thread is back in its own message loop,
    // that is after it took the pick.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

BOOL CALLBACK CountWindow(HWND, LPARAM total) {
    ++*reinterpret_cast<int*>(total);
    return TRUE;
}

std::wstring WithoutBackslash(const std::wstring& folder) { return folder.substr(0, folder.size() - 1); }

class RuntimeDialogTest : public testing::Test {
protected:
    void SetUp() override {
        e2e::LayOutRuntime(client.Path(), {L"bin\\client\\jvm.dll"});
        e2e::LayOutRuntime(server.Path(), {L"bin\\server\\jvm.dll"});
        e2e::CreateParentFolders(empty / L"x");
    }
    e2e::TempFolder client, server, empty;
};

TEST_F(RuntimeDialogTest, ShowsTheMessageWithOkDisabledUntilAFolderWithALibraryIsPicked) {
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
    const INT_PTR result = ShowAndDrive(dialog, [&](HWND window) {
        EXPECT_EQ(e2e::ControlText(window, IDC_RUNTIME_MESSAGE), kMessage);
        EXPECT_EQ(e2e::ControlText(window, IDC_DOWNLOAD_LINK), L"https://www.java.com/download/");
        EXPECT_FALSE(Enabled(window, IDOK));
        EXPECT_TRUE(Enabled(window, IDCANCEL));

        Pick(window, client.Path());
        EXPECT_EQ(e2e::ControlText(window, IDC_RUNTIME_FOLDER), WithoutBackslash(client.Path()));
        EXPECT_TRUE(Enabled(window, IDOK));
        Pick(window, L"");
        EXPECT_TRUE(Enabled(window, IDOK)) << "a cancelled browser changes nothing";
        Pick(window, empty.Path());
        EXPECT_EQ(e2e::ControlText(window, IDC_RUNTIME_FOLDER), WithoutBackslash(empty.Path()));
        EXPECT_FALSE(Enabled(window, IDOK));
        Pick(window, server.Path());
        EXPECT_TRUE(Enabled(window, IDOK)) << "the default type takes a server library too";
        Pick(window, client.Path());
        EXPECT_TRUE(Enabled(window, IDOK));
        e2e::ClickButton(window, IDOK);
        EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(window); }));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.chosenFolder, client.Path());
    EXPECT_EQ(dialog.vmLibraryPath, client / L"bin\\client\\jvm.dll");
}

// The launcher's check of a pick: the version its release file names
// against the bounds, and whether this program (it has no pair) can load
// the library. The reason stands in the dialog while OK stays disabled.
TEST_F(RuntimeDialogTest, RefusedPickKeepsOkDisabledAndShowsItsReason) {
    const std::wstring ownImage = sizeof(void*) == 4 ? e2e::X86Image() : e2e::X64Image();
    const std::wstring otherImage = sizeof(void*) == 4 ? e2e::X64Image() : e2e::X86Image();
    e2e::TempFolder old, newer, foreign, unversioned, within, good;
    e2e::LayOutRuntime(good.Path(), {L"bin\\client\\jvm.dll"}, ownImage);
    e2e::LayOutRuntime(old.Path(), {L"bin\\client\\jvm.dll"}, ownImage);
    e2e::WriteTextFile(old / L"release", L"IMPLEMENTOR=\"Oracle\"\nJAVA_VERSION=\"1.7.0_80\"\n");
    e2e::LayOutRuntime(newer.Path(), {L"bin\\server\\jvm.dll"}, ownImage);
    e2e::WriteTextFile(newer / L"release", L"JAVA_VERSION=\"17.0.9\"\r\n");
    e2e::LayOutRuntime(foreign.Path(), {L"bin\\server\\jvm.dll"}, otherImage);
    e2e::WriteTextFile(foreign / L"release", L"JAVA_VERSION=\"11.0.2\"\n");
    e2e::LayOutRuntime(unversioned.Path(), {L"bin\\client\\jvm.dll"}, ownImage);
    e2e::WriteTextFile(unversioned / L"release", L"JAVA_VERSION=\"\"\n");
    e2e::LayOutRuntime(within.Path(), {L"bin\\server\\jvm.dll"}, ownImage);
    e2e::WriteTextFile(within / L"release", L"JAVA_VERSION=\"11.0.21\"\n");

    LauncherSettings settings;
    settings.minimumVersion.Parse(L"1.8", 0);
    settings.maximumVersion.Parse(L"11", kVersionPartAny);
    const PickedRuntimeCheck check(settings);
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default, &check);
    const std::wstring otherProcessor = L"Diese JRE ist f\u00fcr einen anderen Prozessor gebaut.";
    struct Step {
        const e2e::TempFolder* folder;
        std::wstring reason;
        bool ok;
    };
    const Step steps[] = {
        {&old, L"Version 1.7.0.80 dieser JRE passt nicht: Version zwischen 1.8 und 11.", false},
        {&within, L"", true},
        {&newer, L"Version 17.0.9 dieser JRE passt nicht: Version zwischen 1.8 und 11.", false},
        {&foreign, otherProcessor, false},
        // No VM library: no runtime, and no reason either.
        {&empty, L"", false},
        {&foreign, otherProcessor, false},
        // A runtime without a readable version is taken.
        {&unversioned, L"", true},
        {&good, L"", true},
    };
    const INT_PTR result = ShowAndDrive(dialog, [&](HWND window) {
        EXPECT_EQ(e2e::ControlText(window, IDC_PICK_REFUSAL), L"");
        for (const Step& step : steps) {
            Pick(window, step.folder->Path());
            EXPECT_EQ(e2e::ControlText(window, IDC_PICK_REFUSAL), step.reason) << step.folder->Path();
            EXPECT_EQ(Enabled(window, IDOK), step.ok) << step.folder->Path();
            if (!step.ok) {
                // Neither does the command itself end the dialog.
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                EXPECT_TRUE(IsWindow(window));
            }
        }
        // The reason is drawn whole inside the dialog, in the text colour,
        // and goes again with a good pick.
        const auto textPixels = [&] {
            return e2e::ScreenCapture(GetDlgItem(window, IDC_PICK_REFUSAL), e2e::CaptureSource::OwnDrawing)
                .Count(GetSysColor(COLOR_WINDOWTEXT));
        };
        Pick(window, old.Path());
        const RECT reason = ControlRect(window, IDC_PICK_REFUSAL);
        EXPECT_GE(reason.top, ControlRect(window, IDC_RUNTIME_FOLDER).bottom);
        EXPECT_LE(reason.bottom, ControlRect(window, IDOK).top);
        EXPECT_GT(textPixels(), 20) << "the reason is not shown";
        Pick(window, good.Path());
        EXPECT_EQ(textPixels(), 0);
        e2e::ClickButton(window, IDOK);
        EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(window); }));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.chosenFolder, good.Path());
}

// Each new reason, shorter, longer or none, leaves on screen just what the
// dialog draws afresh across the reason's band (the group box does not paint
// over its own old bottom edge or an old text's ends beside the new one).
TEST_F(RuntimeDialogTest, AChangedReasonLeavesNoStrayMarks) {
    const std::wstring ownImage = sizeof(void*) == 4 ? e2e::X86Image() : e2e::X64Image();
    const std::wstring otherImage = sizeof(void*) == 4 ? e2e::X64Image() : e2e::X86Image();
    e2e::TempFolder old, foreign, good;
    e2e::LayOutRuntime(old.Path(), {L"bin\\client\\jvm.dll"}, ownImage);
    e2e::WriteTextFile(old / L"release", L"JAVA_VERSION=\"1.7.0_80\"\n");
    e2e::LayOutRuntime(foreign.Path(), {L"bin\\client\\jvm.dll"}, otherImage);
    e2e::LayOutRuntime(good.Path(), {L"bin\\client\\jvm.dll"}, ownImage);
    LauncherSettings settings;
    settings.minimumVersion.Parse(L"1.8", 0);
    const PickedRuntimeCheck check(settings);
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default, &check);
    ShowAndDrive(dialog, [&](HWND window) {
        // Two lines, one shorter line, two again, none, and one again.
        for (const e2e::TempFolder* folder : {&old, &foreign, &old, &good, &foreign}) {
            Pick(window, folder->Path());
            const RECT band = {0, ControlRect(window, IDC_RUNTIME_FOLDER).bottom,
                               e2e::ScreenCapture(window).Width(), ControlRect(window, IDOK).top};
            // Pixels of the band that differ between two looks at the screen.
            const auto differing = [&](const e2e::ScreenCapture& one, const e2e::ScreenCapture& other) {
                int count = 0;
                for (LONG y = band.top; y < band.bottom; ++y) {
                    for (LONG x = band.left; x < band.right; ++x) count += one.At(x, y) != other.At(x, y);
                }
                return count;
            };
            // The band as the screen shows it once the dialog's own painting
            // has settled (two looks a moment apart agree), nothing painted
            // on the dialog's behalf.
            const auto settled = [&] {
                e2e::ScreenCapture look(window);
                for (int i = 0; i < 50; ++i) {
                    Sleep(100);
                    e2e::ScreenCapture next(window);
                    if (differing(look, next) == 0) break;
                    look = std::move(next);
                }
                return look;
            };
            const e2e::ScreenCapture shown = settled();
            e2e::PaintNow(window);
            const int stray = differing(shown, settled());
            EXPECT_EQ(stray, 0) << "after the pick of " << folder->Path() << ": \""
                                << e2e::ControlText(window, IDC_PICK_REFUSAL) << "\"";
        }
        e2e::ClickButton(window, IDCANCEL);
        EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(window); }));
    });
}

TEST_F(RuntimeDialogTest, DownloadUrlReplacesTheLinkItShowsAndOpens) {
    e2e::UrlHandlerRecorder handler;
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
    dialog.downloadUrl = L"https://example.com/runtimes/java-21?os=windows&arch=x86";
    ShowAndDrive(dialog, [&](HWND window) {
        EXPECT_EQ(e2e::ControlText(window, IDC_DOWNLOAD_LINK), dialog.downloadUrl);
        const HWND link = GetDlgItem(window, IDC_DOWNLOAD_LINK);
        SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(link), TRUE);
        e2e::PressKey(window, VK_RETURN);
        EXPECT_EQ(handler.WaitForOpened(1), std::vector<std::wstring>{dialog.downloadUrl});
    });
}

TEST_F(RuntimeDialogTest, ServerTypeTakesOnlyAFolderWithAServerLibrary) {
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Server);
    const INT_PTR result = ShowAndDrive(dialog, [&](HWND window) {
        Pick(window, client.Path());
        EXPECT_FALSE(Enabled(window, IDOK));
        Pick(window, server.Path());
        EXPECT_TRUE(Enabled(window, IDOK));
        e2e::ClickButton(window, IDOK);
        e2e::WaitUntil([&] { return !IsWindow(window); });
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.vmLibraryPath, server / L"bin\\server\\jvm.dll");
}

TEST_F(RuntimeDialogTest, DriveRootKeepsItsOneBackslash) {
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
    ShowAndDrive(dialog, [&](HWND window) {
        Pick(window, L"C:\\");
        EXPECT_EQ(e2e::ControlText(window, IDC_RUNTIME_FOLDER), L"C:\\");
    });
    EXPECT_EQ(dialog.chosenFolder, L"C:\\");
}

TEST_F(RuntimeDialogTest, OkNeverEndsTheDialogWithoutALibrary) {
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
    const INT_PTR result = ShowAndDrive(dialog, [&](HWND window) {
        const auto sendOkEveryWay = [&] {
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            SendMessageW(GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
            e2e::PressKey(window, VK_RETURN);
            Sleep(300);
            EXPECT_TRUE(IsWindowVisible(window));
        };
        sendOkEveryWay();
        Pick(window, empty.Path());
        sendOkEveryWay();
        e2e::PressKey(window, VK_ESCAPE);
        EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(window); }));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.vmLibraryPath, L"");
}

TEST_F(RuntimeDialogTest, CancelEscapeAndTheCloseBoxEndWithCancelAfterAGoodPick) {
    const std::function<void(HWND)> ends[] = {
        [](HWND window) { e2e::ClickButton(window, IDCANCEL); },
        [](HWND window) { e2e::PressKey(window, VK_ESCAPE); },
        [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& end : ends) {
        RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
        const INT_PTR result = ShowAndDrive(dialog, [&](HWND window) {
            Pick(window, client.Path());
            ASSERT_TRUE(Enabled(window, IDOK));
            end(window);
            EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(window); }));
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST_F(RuntimeDialogTest, EnterAndSpaceOnTheFocusedLinkOpenTheDownloadPage) {
    e2e::UrlHandlerRecorder handler;
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
    ShowAndDrive(dialog, [&](HWND window) {
        const HWND link = GetDlgItem(window, IDC_DOWNLOAD_LINK);
        // The link has no tab stop; a click (or this) gives it the focus.
        SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(link), TRUE);
        e2e::PressKey(window, VK_RETURN);
        EXPECT_EQ(handler.WaitForOpened(1).size(), 1u);
        e2e::PressKey(window, VK_SPACE);
        EXPECT_EQ(handler.WaitForOpened(2), (std::vector<std::wstring>{L"https://www.java.com/download/",
                                                                         L"https://www.java.com/download/"}));
        EXPECT_TRUE(IsWindowVisible(window)) << "Enter on the link does not press OK or end the dialog";
    });
}

TEST_F(RuntimeDialogTest, CentresOverAVisibleOwner) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 120, 700, 600, nullptr, nullptr,
                                 nullptr, nullptr);
    RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
    ShowAndDrive(
        dialog,
        [&](HWND window) {
            EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
            RECT own = {};
            GetWindowRect(window, &own);
            EXPECT_NEAR((own.left + own.right) / 2, 100 + 350, 1);
            EXPECT_NEAR((own.top + own.bottom) / 2, 120 + 300, 1);
        },
        owner);
    DestroyWindow(owner);
}

TEST_F(RuntimeDialogTest, LongRequirementTextIsShownWhole) {
    const std::wstring message =
        L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren Sie eine JRE mit "
        L"Server JVM (Version zwischen 1.8.0.301 und 17.0.2, mindestens das Update vom Januar) von:";
    RuntimeNotFoundDialog dialog(message, JvmType::Default);
    ShowAndDrive(dialog, [&](HWND window) {
        for (const int id : {IDC_RUNTIME_MESSAGE, IDC_DOWNLOAD_LINK, IDC_BROWSE_HINT}) {
            const HWND control = GetDlgItem(window, id);
            RECT client = {};
            GetClientRect(control, &client);
            RECT needed = {0, 0, client.right, 0};
            HDC dc = GetDC(control);
            HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
            const std::wstring text = e2e::WindowTextOf(control);
            DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
            SelectObject(dc, previous);
            ReleaseDC(control, dc);
            EXPECT_LE(needed.bottom, client.bottom) << "control " << id << " cuts its text off";
            EXPECT_LE(needed.right, client.right) << "control " << id << " cuts its text off";
        }
        // The controls below the message moved down with it, and the
        // dialog holds them all.
        const RECT message = ControlRect(window, IDC_RUNTIME_MESSAGE);
        EXPECT_GE(ControlRect(window, IDC_DOWNLOAD_LINK).top, message.bottom);
        EXPECT_GE(ControlRect(window, IDC_BROWSE_HINT).top, ControlRect(window, IDC_DOWNLOAD_LINK).bottom);
        EXPECT_GE(ControlRect(window, IDC_RUNTIME_FOLDER).top, ControlRect(window, IDC_BROWSE_HINT).bottom);
        RECT client = {};
        GetClientRect(window, &client);
        EXPECT_LE(ControlRect(window, IDCANCEL).bottom, client.bottom);
    });
}

TEST_F(RuntimeDialogTest, ShowingAndClosingReleasesEveryFontDcAndWindow) {
    const auto threadWindows = [] {
        int count = 0;
        EnumThreadWindows(GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
        return count;
    };
    const auto showOnce = [&] {
        RuntimeNotFoundDialog dialog(kMessage, JvmType::Default);
        ShowAndDrive(dialog, [&](HWND window) { Pick(window, client.Path()); });
    };
    showOnce();  // the first show creates the thread's lasting windows (IME)
    const int windowsBefore = threadWindows();
    e2e::GdiUseCounter counter;
    for (int i = 0; i < 4; ++i) showOnce();
    EXPECT_EQ(counter.LiveFonts(), 0);
    EXPECT_EQ(counter.HeldDcs(), 0);
    EXPECT_EQ(threadWindows(), windowsBefore);
}

}  // namespace
