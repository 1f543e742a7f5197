// An exception that main leaves uncaught, with "Failure Check" on: the
// "Java Fehler" dialog shows its stack trace, and the user's answer decides
// whether the application goes on or ends with -1.
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using e2e::ExpectCleanVm;
using e2e::VmScenario;
using testvm::Log;

constexpr DWORD kStopped = static_cast<DWORD>(-1);
constexpr int kTraceBox = IDC_EXCEPTION_TRACE;

// The window's text, asked for by message, which reaches into the
// launcher's process also for controls without a caption.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]))));
    return text;
}

const wchar_t kMessage[] = L"Gr\u00f6\u00dfe \u00fcberschritten \u4e2d\u6587 \U0001F600";
const std::vector<std::wstring> kFrames = {L"com.example.App.run(App.java:12)", L"com.example.App.main(App.java:7)"};
const std::wstring kTrace = std::wstring(L"java.lang.IllegalStateException: ") + kMessage +
                            L"\r\n\tat com.example.App.run(App.java:12)\r\n\tat com.example.App.main(App.java:7)\r\n";

struct AnswerCase {
    const char* name;
    std::function<void(HWND dialog)> answer;
    DWORD exitCode;
};

void Press(HWND dialog, int button) { PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); }
void Key(HWND dialog, WPARAM key) { PostMessageW(dialog, WM_KEYDOWN, key, 0); }

class UncaughtExceptionTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(UncaughtExceptionTest, TheDialogShowsTheTraceAndTheAnswerDecides) {
    const AnswerCase& c = GetParam();
    VmScenario vm;
    const std::wstring errorFile = vm.launcher.Folder() / L"err.log";
    vm.Configure(L"", L"Failure Check=yes\r\nError File=" + errorFile + L"\r\n");
    vm.script.Throw(L"java/lang/IllegalStateException", std::wstring(kMessage), kFrames);
    std::vector<std::wstring> captions, traces;
    e2e::RunOptions options;
    options.onDialog = [&](HWND dialog) {
        captions.push_back(TextOf(dialog));
        traces.push_back(TextOf(GetDlgItem(dialog, kTraceBox)));
        c.answer(dialog);
        return true;
    };
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty());
    EXPECT_EQ(captions, std::vector<std::wstring>{L"Java Fehler"});
    EXPECT_EQ(traces, std::vector<std::wstring>{kTrace});
    EXPECT_EQ(result.exitCode, c.exitCode);

    const Log log = vm.Log();
    // The exception was printed once, on the error stream of the time, and
    // was no longer pending when the thread went on.
    EXPECT_EQ(e2e::ReadBinaryFile(errorFile),
              "java.lang.IllegalStateException: Gr\xC3\xB6\xC3\x9F" "e \xC3\xBC" "berschritten "
              "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\r\n"
              "\tat com.example.App.run(App.java:12)\r\n\tat com.example.App.main(App.java:7)\r\n");
    if (c.exitCode == kStopped) {
        ASSERT_TRUE(log.First(L"EXIT")) << log.Describe(L"ExceptionDescribe");
        EXPECT_EQ(log.First(L"EXIT")->Number(L"code"), -1);
        EXPECT_EQ(log.Count(L"DetachCurrentThread"), 0u);
    } else {
        EXPECT_EQ(log.Count(L"EXIT"), 0u);
        ASSERT_TRUE(log.First(L"DetachCurrentThread"));
        EXPECT_EQ(log.First(L"DetachCurrentThread")->Get(L"uncaught"), L"null");
        EXPECT_EQ(log.Count(L"VM_DESTROYED"), 1u);
    }
    ExpectCleanVm(vm);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UncaughtExceptionTest,
    testing::Values(AnswerCase{"Ignorieren", [](HWND d) { Press(d, IDOK); }, 0},
                    AnswerCase{"Enter", [](HWND d) { Key(d, VK_RETURN); }, 0},
                    AnswerCase{"Stop", [](HWND d) { Press(d, IDCANCEL); }, kStopped},
                    AnswerCase{"Escape", [](HWND d) { Key(d, VK_ESCAPE); }, kStopped},
                    AnswerCase{"CloseBox", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, kStopped}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// No dialog when there is nothing to show, or when the check is off; the run
// goes on as after a normal return, and the exception is printed once.
struct NoDialogCase {
    const char* name;
    const wchar_t* applicationLines;
    bool silentTrace;
    // The lines on the VM's own error stream: none when the exception's own
    // printStackTrace prints nothing, else the first of three.
    const wchar_t* printed;
};

class NoDialogTest : public testing::TestWithParam<NoDialogCase> {};

TEST_P(NoDialogTest, TheRunGoesOnWithoutADialog) {
    const NoDialogCase& c = GetParam();
    VmScenario vm;
    vm.Configure(L"", c.applicationLines);
    vm.script.Throw(L"com/example/QuietException", std::wstring(L"still"), kFrames);
    if (c.silentTrace) vm.script.SilentTrace();
    int dialogs = 0;
    e2e::RunOptions options;
    options.onDialog = [&](HWND) { return ++dialogs, false; };
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(dialogs, 0);
    const std::vector<std::wstring> printed = vm.Log().Texts(L"ERR");
    if (!c.printed) {
        EXPECT_TRUE(printed.empty()) << printed.front();
    } else {
        ASSERT_EQ(printed.size(), 3u);
        EXPECT_EQ(printed[0], c.printed);
    }
    ExpectCleanVm(vm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDialogTest,
    testing::Values(NoDialogCase{"EmptyTrace", L"Failure Check=YES\r\n", true, nullptr},
                    NoDialogCase{"CheckNotYes", L"Failure Check=true\r\n", false,
                                 L"Exception in thread \"main\" com.example.QuietException: still"}),
    [](const testing::TestParamInfo<NoDialogCase>& info) { return info.param.name; });

}  // namespace
