// The runtime's splash library instead of the own window: when it is
// preferred, what it is handed, the fallback when it is missing or lacks an
// entry point, and its two closings. A fake splashscreen.dll records calls.
#include "splash_fixture.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using e2e::RunOptions;
using e2e::SplashWatcher;
using e2e::VmScenario;
using testvm::Log;
using testvm::Record;

constexpr DWORD kFailed = 0xFFFFFFFFu;

enum class Library { None, Full, NoJarName, NoClose };

const wchar_t* LibraryFile(Library library) {
    switch (library) {
        case Library::Full:
            return L"fakesplash.dll";
        case Library::NoJarName:
            return L"fakesplash_nojarname.dll";
        case Library::NoClose:
            return L"fakesplash_noclose.dll";
        case Library::None:
            break;
    }
    return nullptr;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The picture path as the library must get it: in the ANSI code page.
std::wstring AnsiHex(const std::wstring& text) {
    char narrow[1024];
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), narrow,
                                         sizeof narrow, nullptr, nullptr);
    const std::string hex = Hex(std::string(narrow, static_cast<size_t>(size)));
    return std::wstring(hex.begin(), hex.end());
}

// A runtime at jre\ with the VM in bin\client\ and a fake splash library in
// bin\ (when one is given); the INI names a picture with a letter beyond ASCII.
// When the launcher's own window is to show it, the VM's creation lasts until
// the test has seen the picture on screen; otherwise as long as a small real
// runtime's, for a window that should not come up to have the time to.
struct RuntimeSplashScenario {
    RuntimeSplashScenario(Library library, const std::wstring& preferNative, bool ownWindow = false)
        : ownWindow(ownWindow) {
        picture = vm.launcher.Folder() / L"spl\u00e4sh.png";
        e2e::CopyFileTo(e2e::PictureFixture(L"quadrants.png"), picture);
        vm.launcher.WriteIni(vm.IniText() + e2e::DisplaySection(picture, L"", preferNative));
        if (const wchar_t* file = LibraryFile(library)) {
            e2e::CopyFileTo(e2e::BinFile(file), vm.launcher.Folder() / L"jre\\bin\\splashscreen.dll");
        }
        if (ownWindow) {
            vm.script.CreateUntilFile(e2e::kPictureSeenFile);
        } else {
            vm.script.CreateDelay(e2e::kRuntimeCreation);
        }
        vm.script.WatchModule(L"gdiplus.dll").WatchModule(L"splashscreen.dll").Watch();
    }
    e2e::RunResult Run() {
        RunOptions options;
        watcher.Attach(options, ownWindow ? vm.vmPath : L"");
        return vm.Run(options);
    }
    Log SplashLog() const { return Log::Read(vm.launcher.Folder() / L"jre\\bin\\splashscreen.log"); }
    bool Loaded(const std::wstring& module) const {
        for (const Record& record : vm.Log().All(L"MODULE")) {
            if (record.Get(L"name") == module) return record.Get(L"loaded") == L"true";
        }
        ADD_FAILURE() << "no MODULE record for " << std::string(module.begin(), module.end());
        return false;
    }

    bool ownWindow;
    VmScenario vm;
    SplashWatcher watcher;
    std::wstring picture;
};

std::vector<std::wstring> Events(const Log& log) {
    std::vector<std::wstring> events;
    for (const Record& record : log.Records()) events.push_back(record.event);
    return events;
}

struct PreferCase {
    const char* name;
    Library library;
    const wchar_t* preferNative;
    bool tried;         // the library was loaded
    bool runtimeShows;  // it got the picture; otherwise the own window shows it
};

class RuntimeSplashTest : public testing::TestWithParam<PreferCase> {};

TEST_P(RuntimeSplashTest, ThePreferredLibraryShowsThePictureElseTheOwnWindow) {
    const PreferCase& c = GetParam();
    RuntimeSplashScenario splash(c.library, c.preferNative, !c.runtimeShows);
    const e2e::RunResult result = splash.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    const Log log = splash.SplashLog();
    const Log vmLog = splash.vm.Log();

    EXPECT_EQ(splash.watcher.Seen(), !c.runtimeShows);
    EXPECT_EQ(splash.Loaded(L"gdiplus.dll"), !c.runtimeShows);
    EXPECT_EQ(splash.Loaded(L"splashscreen.dll"), c.tried);

    std::vector<std::wstring> expected;
    if (c.runtimeShows) expected = {L"SplashInit", L"SplashLoadFile", L"SplashSetFileJarName"};
    if (c.tried && c.library != Library::NoClose) expected.push_back(L"SplashClose");
    EXPECT_EQ(Events(log), expected);
    if (c.runtimeShows) {
        EXPECT_EQ(log.First(L"SplashLoadFile")->Get(L"file"), AnsiHex(splash.picture));
        EXPECT_EQ(log.First(L"SplashSetFileJarName")->Get(L"file"), AnsiHex(splash.picture));
        EXPECT_TRUE(log.First(L"SplashSetFileJarName")->Has(L"jarName"));
        EXPECT_EQ(log.First(L"SplashSetFileJarName")->Get(L"jarName"), L"");
    }
    // Shutdown closes the library's splash once the VM is gone.
    if (const std::optional<Record> close = log.First(L"SplashClose")) {
        ASSERT_TRUE(vmLog.First(L"VM_DESTROYED"));
        EXPECT_GT(close->Number(L"qpc"), vmLog.First(L"VM_DESTROYED")->Number(L"qpc"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeSplashTest,
    testing::Values(PreferCase{"Yes", Library::Full, L"Yes", true, true},
                    PreferCase{"LowerCase", Library::Full, L"yes", true, true},
                    PreferCase{"UpperCase", Library::Full, L"YES", true, true},
                    PreferCase{"NotPreferred", Library::Full, L"no", false, false},
                    PreferCase{"NoLibrary", Library::None, L"Yes", false, false},
                    // Held close entry point is still called at shutdown.
                    PreferCase{"WithoutSetFileJarName", Library::NoJarName, L"Yes", true, false},
                    PreferCase{"WithoutClose", Library::NoClose, L"Yes", true, true}),
    [](const testing::TestParamInfo<PreferCase>& info) { return info.param.name; });

// A VM that cannot be created ends the run with -1; the library's splash is
// closed on that path, and only once.
TEST(RuntimeSplashFailureTest, AFailedVmCreationClosesTheLibrarySplashOnce) {
    RuntimeSplashScenario splash(Library::Full, L"Yes");
    splash.vm.script.CreateResult(-1);
    const e2e::RunResult result = splash.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(result.messageBoxes.size(), 1u);
    const Log log = splash.SplashLog();
    EXPECT_EQ(Events(log), (std::vector<std::wstring>{L"SplashInit", L"SplashLoadFile", L"SplashSetFileJarName",
                                                      L"SplashClose"}));
    const std::optional<Record> created = splash.vm.Log().First(L"JNI_CreateJavaVM");
    ASSERT_TRUE(created && log.First(L"SplashClose"));
    EXPECT_GT(log.First(L"SplashClose")->Number(L"qpc"), created->Number(L"qpc"));
}

// "-nosplash" keeps the library out of the process as well.
TEST(RuntimeSplashSwitchTest, TheSwitchSkipsTheLibraryToo) {
    RuntimeSplashScenario splash(Library::Full, L"Yes");
    splash.vm.script.RecordArgs();
    RunOptions options;
    options.arguments = L"-nosplash";
    SplashWatcher watcher;
    watcher.Attach(options);
    const e2e::RunResult result = splash.vm.Run(options);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_FALSE(watcher.Seen());
    EXPECT_FALSE(splash.Loaded(L"splashscreen.dll"));
    EXPECT_FALSE(e2e::FileExists(splash.vm.launcher.Folder() / L"jre\\bin\\splashscreen.log"));
}

}  // namespace
