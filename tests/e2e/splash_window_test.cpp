// The launcher's own splash window end to end: what it shows and where, the
// window's class and styles, when it closes, and the pictures it cannot show.
#include "splash_fixture.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using e2e::RunOptions;
using e2e::SplashSighting;
using e2e::SplashWatcher;
using e2e::VmScenario;
using testvm::Log;
using testvm::Record;

constexpr int kScreenWidth = 1280;  // the test display
constexpr int kScreenHeight = 1024;

// Whether the run is to show the picture.
enum class Window { Shown, None };

// A launcher whose INI names a picture. The VM's creation lasts, as a real
// runtime's, until the picture is up: until the test has seen it on screen
// and read its pixels; with no picture to show, as long as a small real
// runtime's, for a window that should not come up to have the time to. It
// reports gdiplus.dll and the process's windows when it has been created and
// when main starts; main then sleeps mainMs.
struct SplashScenario {
    explicit SplashScenario(const std::wstring& displaySection, Window window = Window::Shown, unsigned mainMs = 0,
                            const std::wstring& runtimeLines = L"", const std::wstring& applicationLines = L"")
        : window(window) {
        vm.launcher.WriteIni(vm.IniText(runtimeLines, applicationLines) + displaySection);
        ScriptCreation(vm.script);
        vm.script.WatchModule(L"gdiplus.dll").WatchAtCreate().Watch().Sleep(mainMs);
    }
    void ScriptCreation(testvm::Script& script) const {
        if (window == Window::Shown) {
            script.CreateUntilFile(e2e::kPictureSeenFile);
        } else {
            script.CreateDelay(e2e::kRuntimeCreation);
        }
    }
    e2e::RunResult Run(RunOptions options = {}) {
        watcher.Attach(options, window == Window::Shown ? vm.vmPath : L"");
        return vm.Run(options);
    }
    Window window;
    VmScenario vm;
    SplashWatcher watcher;
};

std::optional<Record> Find(const Log& log, const std::wstring& event, const std::wstring& point,
                           const std::wstring& key, const std::wstring& value) {
    for (const Record& record : log.All(event)) {
        if (record.Get(L"point") == point && record.Get(key) == value) return record;
    }
    return std::nullopt;
}

std::optional<Record> SplashRecord(const Log& log, const std::wstring& point) {
    return Find(log, L"WINDOW", point, L"class", L"SplashScreenWindow");
}

bool GdiplusLoaded(const Log& log, const std::wstring& point) {
    const std::optional<Record> module = Find(log, L"MODULE", point, L"name", L"gdiplus.dll");
    EXPECT_TRUE(module) << log.Describe(L"MODULE");
    return module && module->Get(L"loaded") == L"true";
}

void ExpectCleanStart(const e2e::RunResult& result, const VmScenario& vm) {
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    EXPECT_EQ(vm.Violations(), L"");
    EXPECT_EQ(vm.Log().Describe(L"UNEXPECTED"), L"");
}

bool CloseTo(COLORREF seen, COLORREF wanted) {
    const auto within = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
    return within(GetRValue(seen), GetRValue(wanted)) && within(GetGValue(seen), GetGValue(wanted)) &&
           within(GetBValue(seen), GetBValue(wanted));
}

struct PictureCase {
    const char* name;
    const wchar_t* file;  // in the launcher's folder
    int width, height;
    bool fromFixture;  // quadrants.png; otherwise a BMP made here
};

class SplashPictureTest : public testing::TestWithParam<PictureCase> {};

// The window comes up beside the VM's creation and is painted before the VM
// is there, centred on the screen at the picture's own size (off screen at
// the top left when larger), and shows the picture's pixels.
TEST_P(SplashPictureTest, ShowsThePictureCentredBeforeTheVmIsCreated) {
    const PictureCase& c = GetParam();
    SplashScenario splash(e2e::DisplaySection(c.file));
    const std::wstring picture = splash.vm.launcher.Folder() / c.file;
    if (c.fromFixture) {
        e2e::CopyFileTo(e2e::PictureFixture(L"quadrants.png"), picture);
    } else {
        e2e::WriteBinaryFile(picture, e2e::QuarterBitmap(c.width, c.height, e2e::kFixtureQuarters));
    }
    const e2e::RunResult result = splash.Run();
    ExpectCleanStart(result, splash.vm);

    const Log log = splash.vm.Log();
    const std::optional<Record> atCreate = SplashRecord(log, L"JNI_CreateJavaVM");
    ASSERT_TRUE(atCreate) << log.Describe(L"WINDOW");
    EXPECT_EQ(atCreate->Get(L"visible"), L"true");
    // The centre is the bottom-right quarter's top-left corner.
    EXPECT_EQ(atCreate->Get(L"pixel"), L"F0E68C");
    EXPECT_TRUE(GdiplusLoaded(log, L"JNI_CreateJavaVM"));

    ASSERT_TRUE(splash.watcher.Seen());
    const SplashSighting& seen = splash.watcher.Sighting();
    EXPECT_EQ(seen.rect.left, (kScreenWidth - c.width) / 2);
    EXPECT_EQ(seen.rect.top, (kScreenHeight - c.height) / 2);
    EXPECT_EQ(seen.rect.right - seen.rect.left, c.width);
    EXPECT_EQ(seen.rect.bottom - seen.rect.top, c.height);
    EXPECT_EQ(seen.style & (WS_POPUP | WS_CAPTION | WS_BORDER | WS_THICKFRAME), static_cast<LONG>(WS_POPUP));
    EXPECT_TRUE(seen.exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(seen.classStyle, static_cast<DWORD>(CS_DBLCLKS | CS_SAVEBITS));
    // The splash takes no typing, and its thread has no input method.
    EXPECT_EQ(seen.inputMethodWindows, 0);
    ASSERT_EQ(seen.quarterPixels.size(), 4u);
    for (int quarter = 0; quarter < 4; ++quarter) {
        // A quarter off screen reads as no colour.
        const int x = seen.rect.left + c.width / 4 + (quarter % 2) * c.width / 2;
        const int y = seen.rect.top + c.height / 4 + (quarter / 2) * c.height / 2;
        if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) continue;
        EXPECT_TRUE(CloseTo(seen.quarterPixels[quarter], e2e::kFixtureQuarters[quarter]))
            << "quarter " << quarter << ": " << std::hex << seen.quarterPixels[quarter];
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SplashPictureTest,
                         testing::Values(PictureCase{"Png", L"splash.png", 80, 60, true},
                                         PictureCase{"Bmp", L"splash.bmp", 120, 90, false},
                                         PictureCase{"LargerThanTheScreen", L"large.bmp", 1601, 1201, false}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

struct ShadowCase {
    const char* name;
    const wchar_t* value;
    bool shadow;
};

class SplashShadowTest : public testing::TestWithParam<ShadowCase> {};

// Only "true" exactly gives the class its drop shadow.
TEST_P(SplashShadowTest, TheClassCastsAShadowOnlyForExactlyTrue) {
    const ShadowCase& c = GetParam();
    SplashScenario splash(e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png"), c.value));
    const e2e::RunResult result = splash.Run();
    ExpectCleanStart(result, splash.vm);
    ASSERT_TRUE(splash.watcher.Seen());
    EXPECT_EQ(splash.watcher.Sighting().classStyle & CS_DROPSHADOW, c.shadow ? static_cast<DWORD>(CS_DROPSHADOW) : 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, SplashShadowTest,
                         testing::Values(ShadowCase{"True", L"true", true}, ShadowCase{"Capital", L"True", false},
                                         ShadowCase{"Yes", L"Yes", false}),
                         [](const testing::TestParamInfo<ShadowCase>& info) { return info.param.name; });

struct NoSplashCase {
    const char* name;
    const wchar_t* display;  // %PICTURE% stands for a picture that exists
    const wchar_t* arguments;
};

class NoSplashTest : public testing::TestWithParam<NoSplashCase> {};

// Without a picture, or with a switch that turns it off, no window is made
// and GDI+ is never loaded; the switch still reaches main.
TEST_P(NoSplashTest, NoWindowAndGdiplusIsNeverLoaded) {
    const NoSplashCase& c = GetParam();
    std::wstring display = c.display;
    const size_t marker = display.find(L"%PICTURE%");
    if (marker != std::wstring::npos) display.replace(marker, 9, e2e::PictureFixture(L"quadrants.png"));
    SplashScenario splash(display, Window::None, 300);
    splash.vm.script.RecordArgs();
    RunOptions options;
    options.arguments = c.arguments;
    const e2e::RunResult result = splash.Run(options);
    ExpectCleanStart(result, splash.vm);
    const Log log = splash.vm.Log();
    EXPECT_FALSE(GdiplusLoaded(log, L"JNI_CreateJavaVM"));
    EXPECT_FALSE(GdiplusLoaded(log, L"main"));
    EXPECT_FALSE(SplashRecord(log, L"main")) << log.Describe(L"WINDOW");
    EXPECT_FALSE(splash.watcher.Seen());
    ASSERT_TRUE(log.First(L"ARGS"));
    EXPECT_EQ(log.First(L"ARGS")->Number(L"count"), c.arguments[0] ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoSplashTest,
    testing::Values(NoSplashCase{"NoDisplaySection", L"", L""},
                    NoSplashCase{"EmptyPicture", L"[Display]\r\nSplash Screen=\r\nSplash Screen Shadow=true\r\n", L""},
                    NoSplashCase{"DashSwitchFirst", L"[Display]\r\nSplash Screen=%PICTURE%\r\n", L"-nosplash more"},
                    NoSplashCase{"SlashSwitchLast", L"[Display]\r\nSplash Screen=%PICTURE%\r\n", L"more /nosplash"}),
    [](const testing::TestParamInfo<NoSplashCase>& info) { return info.param.name; });

// A switch that differs only in letter case is an ordinary argument.
TEST(SplashSwitchTest, ASwitchInOtherLetterCaseStillShowsTheSplash) {
    SplashScenario splash(e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")));
    RunOptions options;
    options.arguments = L"-NoSplash";
    const e2e::RunResult result = splash.Run(options);
    ExpectCleanStart(result, splash.vm);
    EXPECT_TRUE(splash.watcher.Seen());
}

struct FolderVariableCase {
    const char* name;
    const wchar_t* picture;  // "Splash Screen"; SPLASH_DIR is the launcher's folder too
    Window window;
};

class SplashFolderVariableTest : public testing::TestWithParam<FolderVariableCase> {};

// "Splash Screen" is used as written unless it starts with exactly
// %TAVO_EXE_DIR%: a picture beside the executable then shows from any
// current directory, while other references stay as written.
TEST_P(SplashFolderVariableTest, OnlyTheExecutableFolderIsExpanded) {
    const FolderVariableCase& c = GetParam();
    SplashScenario splash(e2e::DisplaySection(c.picture), c.window);
    e2e::CopyFileTo(e2e::PictureFixture(L"quadrants.png"), splash.vm.launcher.Folder() / L"splash.png");
    const e2e::TempFolder elsewhere;
    RunOptions options;
    options.currentDirectory = elsewhere.Path();
    options.environment = {{L"SPLASH_DIR", splash.vm.launcher.Folder().Path()}};
    const e2e::RunResult result = splash.Run(options);
    ExpectCleanStart(result, splash.vm);
    // The picture's centre, read from the window while the VM is created.
    const Log log = splash.vm.Log();
    const std::optional<Record> atCreate = SplashRecord(log, L"JNI_CreateJavaVM");
    const bool pictureShown = atCreate && atCreate->Get(L"visible") == L"true" && atCreate->Get(L"pixel") == L"F0E68C";
    EXPECT_EQ(pictureShown, c.window == Window::Shown) << log.Describe(L"WINDOW");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashFolderVariableTest,
    testing::Values(FolderVariableCase{"ExecutableFolder", L"%TAVO_EXE_DIR%\\splash.png", Window::Shown},
                    FolderVariableCase{"OnlyAsWrittenExactly", L"%Tavo_Exe_Dir%\\splash.png", Window::None},
                    FolderVariableCase{"OtherVariable", L"%SPLASH_DIR%splash.png", Window::None},
                    FolderVariableCase{"RelativeToTheCurrentDirectory", L"splash.png", Window::None}),
    [](const testing::TestParamInfo<FolderVariableCase>& info) { return info.param.name; });

struct BadPictureCase {
    const char* name;
    // Makes the picture below the launcher's folder; returns its path as the INI names it.
    std::wstring (*make)(const e2e::TempFolder& folder);
};

class BadPictureTest : public testing::TestWithParam<BadPictureCase> {};

// A picture that cannot be shown shows nothing and says nothing: the start
// goes on and ends as usual.
TEST_P(BadPictureTest, TheStartGoesOnWithoutAMessage) {
    const BadPictureCase& c = GetParam();
    e2e::TempFolder pictures;
    SplashScenario splash(e2e::DisplaySection(c.make(pictures)), Window::None, 200);
    RunOptions options;
    options.timeout = std::chrono::milliseconds(60000);
    const e2e::RunResult result = splash.Run(options);
    ExpectCleanStart(result, splash.vm);
    EXPECT_TRUE(splash.vm.Log().First(L"VM_DESTROYED"));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPictureTest,
    testing::Values(
        BadPictureCase{"Missing", [](const e2e::TempFolder& folder) { return folder / L"missing.png"; }},
        BadPictureCase{"Empty",
                       [](const e2e::TempFolder& folder) {
                           e2e::WriteBinaryFile(folder / L"empty.png", "");
                           return folder / L"empty.png";
                       }},
        BadPictureCase{"NotAPicture",
                       [](const e2e::TempFolder& folder) {
                           e2e::WriteBinaryFile(folder / L"text.png", "\x89PNG but nothing else follows");
                           return folder / L"text.png";
                       }},
        BadPictureCase{"LongPath",
                       [](const e2e::TempFolder& folder) {
                           std::wstring path = folder.Path();
                           while (path.size() < 290) path += L"long-folder-name\\";
                           return path + L"splash.png";
                       }},
        // 10000 x 10000 pixels of one colour.
        BadPictureCase{"Huge", [](const e2e::TempFolder&) { return e2e::PictureFixture(L"huge.png"); }}),
    [](const testing::TestParamInfo<BadPictureCase>& info) { return info.param.name; });

struct CloseCase {
    const char* name;
    bool throws;
    bool shownAtEnd;  // still up well after main has ended
};

class SplashCloseTest : public testing::TestWithParam<CloseCase> {};

// How long after main the run goes on before the test ends it: an uncaught
// exception closes the window at once, well within this time.
constexpr long long kAfterMainMs = 2000;

// The return of main, if it has returned.
std::optional<Record> MainReturn(const Log& log) {
    for (const Record& record : log.All(L"RETURN")) {
        if (record.Get(L"method") == L"main") return record;
    }
    return std::nullopt;
}

// With IBM runtimes admitted the Java thread keeps the VM after main, so the
// process never reaches its shutdown: only an uncaught exception of main
// closes the splash then.
TEST_P(SplashCloseTest, AnUncaughtExceptionClosesTheWindowAtOnce) {
    const CloseCase& c = GetParam();
    SplashScenario splash(e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")), Window::Shown, 200,
                          L"VM Provider=any\r\n");
    if (c.throws) splash.vm.script.Throw(L"java/lang/IllegalStateException", L"boom");
    RunOptions options;
    // The run is ended a while after main has returned; whether the window
    // is still up is asked then, not at the last look.
    std::optional<bool> shownAtEnd;
    options.endWhen = [&] {
        const std::optional<Record> returned = MainReturn(splash.vm.Log());
        if (!returned || e2e::Milliseconds(e2e::Now() - returned->Number(L"qpc")) < kAfterMainMs) return false;
        const HWND window = splash.watcher.Sighting().window;
        shownAtEnd = window && IsWindow(window) && IsWindowVisible(window);
        return true;
    };
    const e2e::RunResult result = splash.Run(options);
    EXPECT_TRUE(result.timedOut);
    ASSERT_TRUE(splash.watcher.Seen());
    ASSERT_TRUE(shownAtEnd) << "main did not return";
    EXPECT_EQ(*shownAtEnd, c.shownAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashCloseTest,
                         testing::Values(CloseCase{"Exception", true, false}, CloseCase{"NormalReturn", false, true}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// After main, shutdown closes the window before it destroys the VM, which
// waits for the application's own thread; an exception closes it first, and
// shutdown's second close does nothing.
TEST(SplashShutdownTest, TheWindowClosesBeforeTheVmWaitsForTheApplication) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "uncaught exception" : "normal return");
        SplashScenario splash(e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")), Window::Shown, 100);
        splash.vm.script.StartThread(1500);
        if (throws) splash.vm.script.Throw(L"java/lang/IllegalStateException", L"boom");
        const e2e::RunResult result = splash.Run();
        ExpectCleanStart(result, splash.vm);
        const Log log = splash.vm.Log();
        const std::optional<Record> threadEnd = log.First(L"THREAD_END");
        ASSERT_TRUE(threadEnd && log.First(L"VM_DESTROYED")) << log.Describe(L"THREAD_START");
        ASSERT_TRUE(splash.watcher.Seen());
        EXPECT_LT(splash.watcher.Sighting().lastSeen, threadEnd->Number(L"qpc"));
        if (throws) {
            // Closing left the exception for the VM to report.
            ASSERT_TRUE(log.First(L"DetachCurrentThread"));
            EXPECT_EQ(log.First(L"DetachCurrentThread")->Get(L"uncaught").rfind(L"java/lang/IllegalStateException#", 0), 0u);
        }
    }
}

// While the window is up it owns the launcher's error boxes.
TEST(SplashOwnerTest, AnErrorBoxIsOwnedByTheSplashWindow) {
    SplashScenario splash(e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")));
    // The INI's main class com.example.App does not exist.
    splash.vm.script = testvm::Script();
    splash.ScriptCreation(splash.vm.script);
    splash.vm.script.Class(L"com/example/Other").Main();
    const e2e::RunResult result = splash.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    ASSERT_EQ(result.messageBoxes.size(), 1u);
    ASSERT_TRUE(splash.watcher.Seen());
    EXPECT_EQ(result.messageBoxes[0].owner, splash.watcher.Sighting().window);
}

// The VM's start goes first: a box of the start before the Java thread runs
// (a VM library without JNI_CreateJavaVM) comes with no picture behind it,
// and once it is answered the start ends without one.
TEST(SplashOrderTest, NoPictureComesBeforeTheJavaThreadRuns) {
    VmScenario vm(testvm::Variant::NoCreate);
    vm.launcher.WriteIni(vm.IniText() + e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")));
    SplashWatcher watcher;
    RunOptions options;
    // Time enough for a picture that should not come up to do so.
    options.messageBoxHold = std::chrono::milliseconds(e2e::kRuntimeCreation);
    watcher.Attach(options);
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    ASSERT_EQ(result.messageBoxes.size(), 1u);
    EXPECT_EQ(result.messageBoxes[0].owner, nullptr);
    EXPECT_FALSE(watcher.Seen());
}

struct EndCase {
    const char* name;
    const wchar_t* applicationLines;
    int createResult;
    int exitWith;  // System.exit in main; -1: none
    DWORD exitCode;
    size_t boxes;
};

class SplashEndTest : public testing::TestWithParam<EndCase> {};

// However the run ends, the splash thread does not keep the process alive.
TEST_P(SplashEndTest, TheRunEndsWithItsExitCode) {
    const EndCase& c = GetParam();
    SplashScenario splash(e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")), Window::Shown, 0, L"",
                          c.applicationLines);
    splash.vm.script.CreateResult(c.createResult);
    if (c.exitWith >= 0) splash.vm.script.Exit(c.exitWith);
    const e2e::RunResult result = splash.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.messageBoxes.size(), c.boxes);
    EXPECT_TRUE(splash.watcher.Seen());
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashEndTest,
                         testing::Values(EndCase{"SystemExit", L"", 0, 7, 7u, 0},
                                         EndCase{"ServiceMode", L"Application Type=service\r\n", 0, -1, 0u, 0},
                                         EndCase{"VmNotCreated", L"", -4, -1, 0xFFFFFFFFu, 1}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
