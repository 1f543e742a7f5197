// A start that finds no runtime: the dialog, a folder picked in Wine's
// folder browser, the VM or the pair it leads to, and "JRE Path" for the
// next start.
#include "base/win_handles.h"
#include "dialog_drive.h"
#include "instance/instance_name.h"
#include "text/instance/shared_block.h"
#include "runtime_layout.h"
#include "test_paths.h"
#include "url_handler.h"
#include "utf8_text.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <future>

using namespace tavo::text;
using namespace tavo::base;
using namespace tavo::instance;

namespace {

using e2e::RunOptions;

constexpr DWORD kFailed = 0xFFFFFFFFu;
const wchar_t* const kCaption = L"JRE nicht gefunden";
constexpr int kBrowse = IDC_BROWSE_RUNTIME;
constexpr int kMessage = IDC_RUNTIME_MESSAGE;

std::wstring JrePathIn(const std::wstring& iniPath) {
    wchar_t value[MAX_PATH] = {};
    GetPrivateProfileStringW(L"Java Runtime Environment", L"JRE Path", L"", value, MAX_PATH, iniPath.c_str());
    return value;
}

// Operates the launcher's runtime dialog from the test process: Browse, the
// folder picked in the browser, then OK, or Cancel with cancelAfterPick.
class DialogOperator {
public:
    explicit DialogOperator(std::wstring folder, bool cancelAfterPick = false)
        : folder_(std::move(folder)), cancel_(cancelAfterPick) {}

    e2e::DialogHandler Handler() {
        return [this](HWND window) {
            if (e2e::IsFolderBrowser(window)) return Pick(window);
            if (e2e::WindowTextOf(window) != kCaption) return false;
            ++dialogs;
            message = e2e::ControlText(window, kMessage);
            e2e::ClickButton(window, kBrowse);
            return true;
        };
    }

    int dialogs = 0;
    std::wstring message;

private:
    bool Pick(HWND browser) {
        const HWND dialog = GetWindow(browser, GW_OWNER);
        EXPECT_TRUE(e2e::SelectBrowserFolder(browser, folder_));
        EXPECT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(GetDlgItem(browser, IDOK)) != FALSE; }));
        e2e::ClickButton(browser, IDOK);
        EXPECT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }))
            << "OK stays disabled after the pick of " << testing::PrintToString(e2e::ControlText(dialog, IDC_RUNTIME_FOLDER));
        e2e::ClickButton(dialog, cancel_ ? IDCANCEL : IDOK);
        return true;
    }

    std::wstring folder_;
    bool cancel_;
};

class RuntimeDialogFlowTest : public testing::Test {
protected:
    void SetUp() override {
        // No "JRE Path", no runtime beside the executable, none registered.
        vm.launcher.WriteIni(e2e::Ini()
                                 .Set(e2e::kProductSection, L"Product Name", L"Tavo Test")
                                 .Set(e2e::kProductSection, L"Product Code", L"Flow1")
                                 .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                 .Set(e2e::kRuntimeSection, L"Minimum Version", L"1.8")
                                 .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar")
                                 .Append(extraSettings));
        options.environment = {{L"APPDATA", appData.Path()}};
        options.timeout = std::chrono::milliseconds(60000);
    }

    std::wstring UserSettings(const std::wstring& exeName) const {
        return appData / (L"Tavo Test\\Flow1\\" + exeName + L".ini");
    }
    std::wstring RuntimeHome() const { return vm.launcher.Folder() / L"jre\\"; }

    // A 64-bit runtime for the user to pick, and a pair executable (the
    // probe: it logs its command line and ends with 23) that the settings
    // name with these further [Application] lines; the runtime's home.
    std::wstring LayOut64BitPickWithPair(const std::wstring& applicationLines) {
        const std::wstring home = vm.launcher.Folder() / L"jre64\\";
        e2e::LayOutRuntime(home, {L"bin\\client\\jvm.dll"}, e2e::X64Image());
        e2e::CopyFileTo(e2e::TwinBinFile(L"pairprobe.exe"), PairPath());
        vm.launcher.WriteFile(L"pair.exe.code", L"23");
        vm.launcher.WriteIni(e2e::Ini()
                                 .Set(e2e::kProductSection, L"Product Name", L"Tavo Test")
                                 .Set(e2e::kProductSection, L"Product Code", L"Flow1")
                                 .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                 .Lines(e2e::kApplicationSection, applicationLines)
                                 .Set(e2e::kApplicationSection, L"Pair Product", PairPath())
                                 .Set(e2e::kApplicationSection, L"Pair Return Code", L"Yes"));
        return home;
    }
    std::wstring PairPath() const { return vm.launcher.Folder() / L"pair.exe"; }

    std::wstring extraSettings;
    e2e::VmScenario vm;
    e2e::TempFolder appData;
    RunOptions options;
};

TEST_F(RuntimeDialogFlowTest, PickedRuntimeRunsMainAndIsFoundNextTimeThroughJrePath) {
    DialogOperator user(RuntimeHome());
    options.onDialog = user.Handler();
    const e2e::RunResult first = vm.Run(options);
    EXPECT_FALSE(first.timedOut);
    EXPECT_EQ(first.exitCode, 0u);
    EXPECT_TRUE(first.messageBoxes.empty());
    EXPECT_EQ(user.dialogs, 1);
    EXPECT_EQ(user.message, L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren "
                            L"Sie eine JRE (minimum Version 1.8) von:");
    EXPECT_TRUE(vm.Log().First(L"ARGS").has_value()) << "main did not run";
    EXPECT_EQ(JrePathIn(UserSettings(L"launcher")), RuntimeHome());

    DialogOperator nobody(L"");
    options.onDialog = nobody.Handler();
    const e2e::RunResult second = vm.Run(options);
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_EQ(nobody.dialogs, 0) << "the next start shows the dialog again";
}

TEST_F(RuntimeDialogFlowTest, CancelAfterAGoodPickEndsTheStartAndWritesNothing) {
    DialogOperator user(RuntimeHome(), true);
    options.onDialog = user.Handler();
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(user.dialogs, 1);
    EXPECT_FALSE(vm.Log().First(L"ARGS").has_value());
    EXPECT_FALSE(e2e::FileExists(UserSettings(L"launcher")));
}

TEST_F(RuntimeDialogFlowTest, ServerTypeAsksWithMessage206) {
    vm.launcher.WriteIni(e2e::Ini()
                             .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                             .Set(e2e::kRuntimeSection, L"JVM Type", L"server"));
    int dialogs = 0;
    std::wstring message;
    options.onDialog = [&](HWND window) {
        ++dialogs;
        message = e2e::ControlText(window, kMessage);
        return false;  // closed with Cancel
    };
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(message, L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren Sie "
                       L"eine JRE mit Server JVM (neueste Version) von:");
}

TEST_F(RuntimeDialogFlowTest, A64BitRuntimePickedInTheX86LauncherGoesToThePair) {
    const std::wstring home = LayOut64BitPickWithPair(L"");
    const std::wstring pair = PairPath();
    DialogOperator user(home);
    options.onDialog = user.Handler();
    options.arguments = L"one";
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 23u);
    EXPECT_EQ(e2e::ReadUtf16File(pair + L".log"), L"\"" + vm.launcher.ExePath() + L"\" one");
    EXPECT_FALSE(vm.Log().First(L"ARGS").has_value()) << "the x86 launcher hosted the VM itself";
    EXPECT_EQ(JrePathIn(UserSettings(L"launcher")), home);
    EXPECT_EQ(JrePathIn(UserSettings(L"pair")), home);
}

// Waits until the dialog's thread took what was sent before.
void SyncWith(HWND dialog) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

// Picks each folder in turn and records the reason the dialog then shows
// and whether OK is enabled; then cancels.
class RefusalRecorder {
public:
    explicit RefusalRecorder(std::vector<std::wstring> folders) : folders_(std::move(folders)) {}

    struct Seen {
        std::wstring reason;
        bool okEnabled;
        bool operator==(const Seen& other) const { return reason == other.reason && okEnabled == other.okEnabled; }
    };

    e2e::DialogHandler Handler() {
        return [this](HWND window) {
            if (e2e::IsFolderBrowser(window)) return false;
            if (e2e::WindowTextOf(window) != kCaption) return false;
            for (const std::wstring& folder : folders_) {
                e2e::ClickButton(window, kBrowse);
                const HWND browser = e2e::WaitForWindow([&] { return e2e::FindFolderBrowser(window); });
                if (!browser) {
                    ADD_FAILURE() << "no folder browser";
                    break;
                }
                EXPECT_TRUE(e2e::SelectBrowserFolder(browser, folder));
                EXPECT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(GetDlgItem(browser, IDOK)) != FALSE; }));
                e2e::ClickButton(browser, IDOK);
                EXPECT_TRUE(e2e::WaitUntil([&] { return !IsWindow(browser); }));
                SyncWith(window);
                seen.push_back({e2e::ControlText(window, kReason), IsWindowEnabled(GetDlgItem(window, IDOK)) != FALSE});
            }
            e2e::ClickButton(window, IDCANCEL);
            return true;
        };
    }

    std::vector<Seen> seen;

private:
    static constexpr int kReason = IDC_PICK_REFUSAL;
    std::vector<std::wstring> folders_;
};

void PrintTo(const RefusalRecorder::Seen& seen, std::ostream* out) {
    *out << testing::PrintToString(seen.reason) << (seen.okEnabled ? " OK enabled" : " OK disabled");
}

const wchar_t* const kOtherProcessor = L"Diese JRE ist f\u00fcr einen anderen Prozessor gebaut.";

// Runtimes of both processors (the test VM of each) in the launcher's
// folder, the twin beside the launcher, and settings shared by both.
class PickedRuntimeTest : public testing::Test {
protected:
    void SetUp() override {
        testvm::CopyVm(testvm::Variant::Full, VmOf(false));
        testvm::CopyVm(testvm::Variant::Full, VmOf(true), testpaths::kTwinBinDir);
        script.Class(L"com/example/App").Main().RecordArgs();
        script.WriteBeside(VmOf(false));
        script.WriteBeside(VmOf(true));
        testvm::WriteJar(launcher.Folder() / L"app.jar", script.ClassNames());
        e2e::CopyFileTo(e2e::Launcher64Exe(), Twin());
        options.environment = {{L"APPDATA", appData.Path()}};
        options.arguments = L"-nosplash";
        options.timeout = std::chrono::milliseconds(60000);
    }

    void WriteSettings(const std::wstring& lines) const {
        // lines continue the section "Java Runtime Environment".
        const std::wstring text = e2e::Ini()
                                      .Set(e2e::kProductSection, L"Product Name", L"Tavo Test")
                                      .Set(e2e::kProductSection, L"Product Code", L"Pick")
                                      .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar")
                                      .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                      .Append(lines);
        launcher.WriteIni(text);
        e2e::WriteTextFile(launcher.Folder() / L"launcher64.ini", text);
    }

    std::wstring Home(bool x64) const { return launcher.Folder() / (x64 ? L"rt64\\" : L"rt32\\"); }
    std::wstring VmOf(bool x64) const { return Home(x64) + L"bin\\client\\jvm.dll"; }
    std::wstring Twin() const { return launcher.Folder() / L"launcher64.exe"; }
    std::wstring UserSettings(const std::wstring& exeName) const {
        return appData / (L"Tavo Test\\Pick\\" + exeName + L".ini");
    }

    e2e::RunResult Start(bool twin) const {
        if (!twin) return launcher.Run(options);
        return e2e::RunProgram(Twin(), L"\"" + Twin() + L"\" " + options.arguments, options);
    }

    e2e::LauncherSandbox launcher;
    e2e::TempFolder appData;
    testvm::Script script;
    RunOptions options;
};

// What a start came to: main run by the runtime of one processor, or the
// runtime dialog again (cancelled).
enum class Outcome { MainIn32, MainIn64, Dialog };

struct WriteBackCase {
    const char* name;
    bool pickedInTwin;
    bool pickX64;
    bool pair;
    bool launcherFileWritten, twinFileWritten;
    Outcome nextLauncher, nextTwin;
};

class WriteBackTest : public PickedRuntimeTest, public testing::WithParamInterface<WriteBackCase> {
protected:
    Outcome NextStart(bool twin) {
        for (const bool x64 : {false, true}) DeleteFileW(testvm::LogPath(VmOf(x64)).c_str());
        int dialogs = 0;
        options.onDialog = [&](HWND window) {
            if (e2e::WindowTextOf(window) == kCaption) ++dialogs;
            return false;
        };
        const e2e::RunResult result = Start(twin);
        EXPECT_FALSE(result.timedOut);
        EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
        if (dialogs > 0) {
            EXPECT_EQ(result.exitCode, kFailed);
            return Outcome::Dialog;
        }
        EXPECT_EQ(result.exitCode, 0u);
        const bool ran32 = testvm::ReadLogBeside(VmOf(false)).First(L"ARGS").has_value();
        const bool ran64 = testvm::ReadLogBeside(VmOf(true)).First(L"ARGS").has_value();
        EXPECT_NE(ran32, ran64) << "main ran in neither runtime or in both";
        return ran64 ? Outcome::MainIn64 : Outcome::MainIn32;
    }
};

TEST_P(WriteBackTest, WritesOnlyWhereTheRuntimeCanBeStartedAndTheNextStartsShowIt) {
    const WriteBackCase& c = GetParam();
    WriteSettings(c.pair ? L"[Application]\r\nPair Product=launcher64.exe\r\nPair Return Code=Yes\r\n" : L"");
    DialogOperator user(Home(c.pickX64));
    options.onDialog = user.Handler();
    const e2e::RunResult first = Start(c.pickedInTwin);
    EXPECT_FALSE(first.timedOut);
    EXPECT_EQ(first.exitCode, 0u);
    EXPECT_EQ(user.dialogs, 1);
    EXPECT_TRUE(testvm::ReadLogBeside(VmOf(c.pickX64)).First(L"ARGS").has_value()) << "main did not run";

    EXPECT_EQ(JrePathIn(UserSettings(L"launcher")), c.launcherFileWritten ? Home(c.pickX64) : L"");
    EXPECT_EQ(JrePathIn(UserSettings(L"launcher64")), c.twinFileWritten ? Home(c.pickX64) : L"");
    EXPECT_EQ(NextStart(false), c.nextLauncher) << "next start of the launcher";
    EXPECT_EQ(NextStart(true), c.nextTwin) << "next start of the twin";
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, WriteBackTest,
    testing::Values(
        // The twin cannot load an x86 runtime: its file keeps none.
        WriteBackCase{"X86PickWithPair", false, false, true, true, false, Outcome::MainIn32, Outcome::Dialog},
        WriteBackCase{"X86PickWithoutPair", false, false, false, true, false, Outcome::MainIn32, Outcome::Dialog},
        // The launcher starts it through the twin, the twin itself.
        WriteBackCase{"X64PickWithPair", false, true, true, true, true, Outcome::MainIn64, Outcome::MainIn64},
        // The twin never hands a start on, so it writes only its own file.
        WriteBackCase{"X64PickInTheTwin", true, true, true, false, true, Outcome::Dialog, Outcome::MainIn64}),
    [](const testing::TestParamInfo<WriteBackCase>& info) { return info.param.name; });

TEST_F(PickedRuntimeTest, RefusesAPickOutsideTheVersionBoundsOrThatNoExecutableCanStart) {
    const std::wstring old = launcher.Folder() / L"old\\";
    e2e::LayOutRuntime(old, {L"bin\\client\\jvm.dll"});
    e2e::WriteTextFile(old + L"release", L"JAVA_VERSION=\"1.7.0_80\"\n");
    e2e::WriteTextFile(Home(true) + L"release", L"JAVA_VERSION=\"11.0.21\"\n");
    // No pair: only this x86 executable could start a pick.
    WriteSettings(L"Minimum Version=1.8\r\nMaximum Version=17\r\n");
    RefusalRecorder user({old, Home(true), launcher.Folder().Path(), Home(false)});
    options.onDialog = user.Handler();
    const std::wstring trace = launcher.Folder() / L"trace.log";
    options.environment.push_back({L"TAVO_LAUNCHER_TRACE", trace});
    const e2e::RunResult result = Start(false);
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(user.seen, (std::vector<RefusalRecorder::Seen>{
                             {L"Version 1.7.0.80 dieser JRE passt nicht: Version zwischen 1.8 und 17.", false},
                             {kOtherProcessor, false},
                             // No VM library: no runtime, and no reason.
                             {L"", false},
                             // No release file: the version is not known and the pick is taken.
                             {L"", true}}));
    EXPECT_FALSE(e2e::FileExists(UserSettings(L"launcher")));

    // Support sees each pick in the trace, in turn, with its reason.
    const std::string lines = e2e::ReadBinaryFile(trace);
    const std::string pick = "dialog pick \"";
    const std::string expected[] = {
        pick + ToUtf8(old) + "\": refused: Version 1.7.0.80 dieser JRE passt nicht: Version zwischen 1.8 und 17.\r\n",
        pick + ToUtf8(Home(true)) + "\": refused: " + ToUtf8(kOtherProcessor) + "\r\n",
        pick + ToUtf8(launcher.Folder().Path()) + "\": refused: no VM library\r\n",
        pick + ToUtf8(Home(false)) + "\": accepted\r\n",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        const size_t found = lines.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << "not in turn in\n" << lines;
        if (found != std::string::npos) at = found + line.size();
    }
}

TEST_F(PickedRuntimeTest, TheTwinRefusesAnX86Runtime) {
    WriteSettings(L"[Application]\r\nPair Product=launcher64.exe\r\n");
    RefusalRecorder user({Home(false), Home(true)});
    options.onDialog = user.Handler();
    const e2e::RunResult result = Start(true);
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(user.seen, (std::vector<RefusalRecorder::Seen>{{kOtherProcessor, false}, {L"", true}}));
}

// "Download URL": a web address replaces the link, which opens it; anything
// else keeps the dialog's own address.
struct DownloadUrlCase {
    const char* name;
    const wchar_t* line;
    const wchar_t* link;
};

class DownloadUrlTest : public testing::TestWithParam<DownloadUrlCase> {};

TEST_P(DownloadUrlTest, LinkShowsAndOpensTheAddress) {
    const e2e::UrlHandlerRecorder handler;
    e2e::LauncherSandbox launcher;
    launcher.WriteIni(e2e::Ini().Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App").Append(GetParam().line));
    const e2e::TempFolder appData;
    RunOptions options;
    options.environment = {{L"APPDATA", appData.Path()}};
    std::wstring shown;
    std::vector<std::wstring> opened;
    options.onDialog = [&](HWND window) {
        if (e2e::WindowTextOf(window) != kCaption) return false;
        shown = e2e::ControlText(window, IDC_DOWNLOAD_LINK);
        // The link has no tab stop; give it the focus and press Enter on it.
        SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window, IDC_DOWNLOAD_LINK)), TRUE);
        SyncWith(window);
        e2e::PressKey(window, VK_RETURN);
        opened = handler.WaitForOpened(1);
        e2e::ClickButton(window, IDCANCEL);
        return true;
    };
    const e2e::RunResult result = launcher.Run(options);
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(shown, GetParam().link);
    EXPECT_EQ(opened, std::vector<std::wstring>{GetParam().link});
}

INSTANTIATE_TEST_SUITE_P(
    Values, DownloadUrlTest,
    testing::Values(
        DownloadUrlCase{"Https", L"Download URL=https://downloads.example.com/java/21?arch=x86&os=windows\r\n",
                        L"https://downloads.example.com/java/21?arch=x86&os=windows"},
        DownloadUrlCase{"Http", L"Download URL=http://intranet.example/java/\r\n", L"http://intranet.example/java/"},
        DownloadUrlCase{"Unset", L"", L"https://www.java.com/download/"},
        DownloadUrlCase{"FileAddress", L"Download URL=file:///C:/Windows/notepad.exe\r\n",
                        L"https://www.java.com/download/"},
        DownloadUrlCase{"Junk", L"Download URL=java.example.com download\r\n", L"https://www.java.com/download/"}),
    [](const testing::TestParamInfo<DownloadUrlCase>& info) { return info.param.name; });

// With a single instance, a later start that comes while the x86 primary
// sits in the dialog waits for the hand-over; once the pick sends the start
// to the pair, which is the primary of its own path, that later start ends
// at once with -1 instead of waiting for the whole application.
TEST_F(RuntimeDialogFlowTest, AStartWaitingForAPrimaryThatGoesToThePairEndsWithMinusOne) {
    const std::wstring home = LayOut64BitPickWithPair(L"Single Instance=yes\r\n");
    const std::wstring pair = PairPath();
    DialogOperator user(home);
    const e2e::DialogHandler pick = user.Handler();
    std::future<e2e::RunResult> later;
    bool laterWaited = false;
    options.onDialog = [&](HWND window) {
        if (!later.valid() && e2e::WindowTextOf(window) == kCaption) {
            e2e::RunOptions laterOptions = options;
            laterOptions.onDialog = nullptr;
            laterOptions.arguments = L"later";
            later = std::async(std::launch::async, [this, laterOptions] { return vm.launcher.Run(laterOptions); });
            // Its arguments are in the block once it holds the lock; the
            // primary's receipt follows at once.
            const UniqueHandle mapping(
                OpenFileMappingW(FILE_MAP_READ, FALSE, InstanceObjectName(vm.launcher.ExePath()).c_str()));
            const UniqueView block(mapping ? MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0) : nullptr);
            EXPECT_TRUE(block);
            laterWaited = block && e2e::WaitUntil([&] {
                return ReadForwardedArguments(block.Get()) == std::vector<std::wstring>{L"later"};
            });
            EXPECT_EQ(later.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
        }
        return pick(window);
    };
    options.arguments = L"one";
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 23u);
    ASSERT_TRUE(later.valid());
    EXPECT_TRUE(laterWaited);
    const e2e::RunResult laterResult = later.get();
    EXPECT_FALSE(laterResult.timedOut);
    EXPECT_EQ(laterResult.exitCode, kFailed);
    EXPECT_EQ(e2e::ReadUtf16File(pair + L".log"), L"\"" + vm.launcher.ExePath() + L"\" one");
}

}  // namespace
