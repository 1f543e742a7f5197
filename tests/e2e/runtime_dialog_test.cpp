// A start that finds no runtime: the dialog, a folder picked in Wine's
// folder browser, the VM or the pair it leads to, and "JRE Path" for the
// next start.
#include "base/win_handles.h"
#include "dialog_drive.h"
#include "instance/instance_name.h"
#include "instance/shared_block.h"
#include "runtime_layout.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using e2e::RunOptions;

constexpr DWORD kFailed = 0xFFFFFFFFu;
const wchar_t* const kCaption = L"JRE nicht gefunden";
constexpr int kBrowse = 202;
constexpr int kMessage = 203;

std::wstring ReadUtf16File(const std::wstring& path) {
    const std::string bytes = e2e::ReadBinaryFile(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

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
            << "OK stays disabled after the pick of " << testing::PrintToString(e2e::ControlText(dialog, 201));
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
        vm.launcher.WriteIni(L"[Product Information]\r\nProduct Name=Tavo Test\r\nProduct Code=Flow1\r\n"
                             L"[Java Runtime Environment]\r\nMain Class=com.example.App\r\nMinimum Version=1.8\r\n"
                             L"[Class Path]\r\nClass Path=\\app.jar\r\n" + extraSettings);
        options.environment = {{L"APPDATA", appData.Path()}};
        options.timeout = std::chrono::milliseconds(60000);
    }

    std::wstring UserSettings(const std::wstring& exeName) const {
        return appData / (L"Tavo Test\\Flow1\\" + exeName + L".ini");
    }
    std::wstring RuntimeHome() const { return vm.launcher.Folder() / L"jre\\"; }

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
    vm.launcher.WriteIni(L"[Java Runtime Environment]\r\nMain Class=com.example.App\r\nJVM Type=server\r\n");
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
    const std::wstring home = vm.launcher.Folder() / L"jre64\\";
    e2e::LayOutRuntime(home, {L"bin\\client\\jvm.dll"}, e2e::X64Image());
    const std::wstring pair = vm.launcher.Folder() / L"pair.exe";
    e2e::CopyFileTo(e2e::TwinBinFile(L"pairprobe.exe"), pair);
    vm.launcher.WriteFile(L"pair.exe.code", L"23");
    vm.launcher.WriteIni(L"[Product Information]\r\nProduct Name=Tavo Test\r\nProduct Code=Flow1\r\n"
                         L"[Java Runtime Environment]\r\nMain Class=com.example.App\r\n"
                         L"[Application]\r\nPair Product=" + pair + L"\r\nPair Return Code=Yes\r\n");
    DialogOperator user(home);
    options.onDialog = user.Handler();
    options.arguments = L"one";
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 23u);
    EXPECT_EQ(ReadUtf16File(pair + L".log"), L"\"" + vm.launcher.ExePath() + L"\" one");
    EXPECT_FALSE(vm.Log().First(L"ARGS").has_value()) << "the x86 launcher hosted the VM itself";
    EXPECT_EQ(JrePathIn(UserSettings(L"launcher")), home);
    EXPECT_EQ(JrePathIn(UserSettings(L"pair")), home);
}

// With a single instance, a later start that comes while the x86 primary
// sits in the dialog waits for the hand-over; once the pick sends the start
// to the pair, which is the primary of its own path, that later start ends
// at once with -1 instead of waiting for the whole application.
TEST_F(RuntimeDialogFlowTest, AStartWaitingForAPrimaryThatGoesToThePairEndsWithMinusOne) {
    const std::wstring home = vm.launcher.Folder() / L"jre64\\";
    e2e::LayOutRuntime(home, {L"bin\\client\\jvm.dll"}, e2e::X64Image());
    const std::wstring pair = vm.launcher.Folder() / L"pair.exe";
    e2e::CopyFileTo(e2e::TwinBinFile(L"pairprobe.exe"), pair);
    vm.launcher.WriteFile(L"pair.exe.code", L"23");
    vm.launcher.WriteIni(L"[Product Information]\r\nProduct Name=Tavo Test\r\nProduct Code=Flow1\r\n"
                         L"[Java Runtime Environment]\r\nMain Class=com.example.App\r\n"
                         L"[Application]\r\nSingle Instance=yes\r\nPair Product=" + pair + L"\r\nPair Return Code=Yes\r\n");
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
    EXPECT_EQ(ReadUtf16File(pair + L".log"), L"\"" + vm.launcher.ExePath() + L"\" one");
}

}  // namespace
