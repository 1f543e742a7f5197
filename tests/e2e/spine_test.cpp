// Start-up of the launcher: settings, failure boxes, exit codes and the pair.
#include "launcher_driver.h"

#include <gtest/gtest.h>

namespace {

using e2e::LauncherSandbox;
using e2e::RunOptions;

TEST(SpineTest, NoSettingsFileShowsMessage210AndFails) {
    LauncherSandbox launcher;
    const e2e::RunResult result = launcher.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    ASSERT_EQ(result.messageBoxes.size(), 1u);
    EXPECT_EQ(result.messageBoxes[0].text, e2e::LauncherMessage(kMsgNoMainClass));
    EXPECT_EQ(result.messageBoxes[0].owner, nullptr);
}

TEST(SpineTest, SettingsFileOfAnotherNameIsNotRead) {
    LauncherSandbox launcher(L"Product");
    launcher.WriteFile(L"launcher.ini", e2e::Ini().Set(e2e::kRuntimeSection, L"Main Class", L"a.B"));
    const e2e::RunResult result = launcher.Run();
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    EXPECT_EQ(result.MessageTexts(), std::vector<std::wstring>{e2e::LauncherMessage(kMsgNoMainClass)});
}

TEST(SpineTest, MainClassTakesTheStartPastTheSettings) {
    LauncherSandbox launcher;
    // A runtime folder without a VM library: the search finds nothing.
    launcher.WriteIni(e2e::Ini()
                          .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                          .Set(e2e::kRuntimeSection, L"JRE Path", L".\\nothing"));
    const e2e::RunResult result = launcher.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    for (const std::wstring& text : result.MessageTexts()) EXPECT_NE(text, e2e::LauncherMessage(kMsgNoMainClass));
}

// A "JRE Path" whose VM library is a 64-bit image hands the start to the
// pair executable with the launcher's unchanged command line.
class PairRelaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        e2e::CopyFileTo(e2e::Launcher64Exe(), launcher.Folder() / L"jre64\\bin\\client\\jvm.dll");
        // The pair is an x86-64 image, as only such a pair is handed a start.
        e2e::CopyFileTo(e2e::TwinBinFile(L"pairprobe.exe"), launcher.Folder() / L"pair.exe");
        launcher.WriteFile(L"pair.exe.code", L"17");
    }

    e2e::RunResult RunWith(const std::wstring& extraSettings, const std::wstring& arguments) {
        launcher.WriteIni(e2e::Ini()
                              .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                              .Set(e2e::kRuntimeSection, L"JRE Path", launcher.Folder() / L"jre64")
                              .Set(e2e::kApplicationSection, L"Pair Product", launcher.Folder() / L"pair.exe")
                              .Lines(e2e::kApplicationSection, extraSettings));
        RunOptions options;
        options.arguments = arguments;
        return launcher.Run(options);
    }

    std::wstring PairCommandLine() const { return e2e::ReadUtf16File(launcher.Folder() / L"pair.exe.log"); }

    LauncherSandbox launcher;
};

TEST_F(PairRelaunchTest, PassesThePairExitCodeWithPairReturnCode) {
    const e2e::RunResult result = RunWith(L"Pair Return Code=Yes\r\n", L"one \"two words\"  -nosplash");
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty());
    EXPECT_EQ(result.exitCode, 17u);
    EXPECT_EQ(PairCommandLine(), L"\"" + launcher.ExePath() + L"\" one \"two words\"  -nosplash");
}

TEST_F(PairRelaunchTest, GivesZeroWithoutPairReturnCode) {
    launcher.WriteFile(L"pair.exe.code", L"-5");
    const e2e::RunResult result = RunWith(L"", L"x");
    EXPECT_EQ(result.exitCode, 0u);
    // The pair runs on after the launcher ended; wait for its record.
    for (int i = 0; i < 200 && PairCommandLine().empty(); ++i) Sleep(10);
    EXPECT_EQ(PairCommandLine(), L"\"" + launcher.ExePath() + L"\" x");
}

TEST_F(PairRelaunchTest, FullExitCodeOfThePairComesThrough) {
    launcher.WriteFile(L"pair.exe.code", L"-1");
    EXPECT_EQ(RunWith(L"Pair Return Code=yes\r\n", L"").exitCode, 0xFFFFFFFFu);
}

// A pair that cannot be started is reported with its path and the Windows
// error code, and the start fails.
TEST_F(PairRelaunchTest, PairThatCannotStartIsReported) {
    const std::wstring missing = launcher.Folder() / L"missing.exe";
    launcher.WriteIni(e2e::Ini()
                          .Set(e2e::kRuntimeSection, L"Main Class", L"a.B")
                          .Set(e2e::kRuntimeSection, L"JRE Path", launcher.Folder() / L"jre64" + L"\\")
                          .Set(e2e::kApplicationSection, L"Pair Product", missing)
                          .Set(e2e::kApplicationSection, L"Pair Return Code", L"Yes"));
    const e2e::RunResult result = launcher.Run();
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    std::wstring expected = e2e::LauncherMessage(kMsgWindowsError);
    expected.replace(expected.find(L"%s"), 2, missing);
    expected.replace(expected.find(L"%d"), 2, std::to_wstring(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(result.MessageTexts(), std::vector<std::wstring>{expected});
}

}  // namespace
