#include "launcher/primary_wait.h"

#include "launcher_driver.h"

#include <gtest/gtest.h>

#include <thread>

using namespace tavo::launcher;

namespace {

struct Child {
    PROCESS_INFORMATION info = {};
    explicit Child(const std::wstring& exe) {
        std::wstring line = L"\"" + exe + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        EXPECT_TRUE(CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    }
    ~Child() {
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
};

TEST(WaitForPrimaryTest, ReturnsTheAnswerPostedToThisThread) {
    const UINT message = RegisterWindowMessageW(L"tavo-test-answer");
    MSG dummy;
    PeekMessageW(&dummy, nullptr, 0, 0, PM_NOREMOVE);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 5, 1, 0);  // discarded
    // Posted later, from another thread, while the wait sleeps.
    std::thread answer([thread = GetCurrentThreadId(), message] {
        Sleep(200);
        PostThreadMessageW(thread, message, 42, 0);
    });
    // This process stands for a primary that keeps running.
    EXPECT_EQ(WaitForPrimary(GetCurrentProcess(), message), 42);
    answer.join();
}

TEST(WaitForPrimaryTest, ReturnsTheExitCodeOfAPrimaryThatEnded) {
    e2e::TempFolder folder;
    e2e::CopyFileTo(e2e::BinFile(L"pairprobe.exe"), folder / L"primary.exe");
    e2e::WriteTextFile(folder / L"primary.exe.code", L"-7");
    Child primary(folder / L"primary.exe");
    EXPECT_EQ(WaitForPrimary(primary.info.hProcess, RegisterWindowMessageW(L"tavo-test-answer")), -7);
}

TEST(WaitForPrimaryTest, AnAnswerPostedBeforeThePrimaryEndedStillCounts) {
    e2e::TempFolder folder;
    e2e::CopyFileTo(e2e::BinFile(L"pairprobe.exe"), folder / L"primary.exe");
    e2e::WriteTextFile(folder / L"primary.exe.code", L"-7");
    Child primary(folder / L"primary.exe");
    WaitForSingleObject(primary.info.hProcess, INFINITE);
    const UINT message = RegisterWindowMessageW(L"tavo-test-answer");
    MSG dummy;
    PeekMessageW(&dummy, nullptr, 0, 0, PM_NOREMOVE);
    PostThreadMessageW(GetCurrentThreadId(), message, 3, 0);
    EXPECT_EQ(WaitForPrimary(primary.info.hProcess, message), 3);
}

TEST(WaitForPrimaryTest, NoPrimaryProcessGivesZero) {
    EXPECT_EQ(WaitForPrimary(nullptr, RegisterWindowMessageW(L"tavo-test-answer")), 0);
}

}  // namespace
