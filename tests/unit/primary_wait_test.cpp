#include "launcher/primary_wait.h"

#include "launcher_driver.h"

#include <gtest/gtest.h>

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
    std::uint32_t block[3] = {0, GetCurrentProcessId(), message};
    MSG dummy;
    PeekMessageW(&dummy, nullptr, 0, 0, PM_NOREMOVE);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 5, 1, 0);  // discarded
    PostThreadMessageW(GetCurrentThreadId(), message, 42, 0);
    EXPECT_EQ(WaitForPrimary(block), 42);
}

TEST(WaitForPrimaryTest, ReturnsTheExitCodeOfAPrimaryThatEnded) {
    e2e::TempFolder folder;
    e2e::CopyFileTo(e2e::BinFile(L"pairprobe.exe"), folder / L"primary.exe");
    e2e::WriteTextFile(folder / L"primary.exe.code", L"-7");
    Child primary(folder / L"primary.exe");
    std::uint32_t block[3] = {0, primary.info.dwProcessId, RegisterWindowMessageW(L"tavo-test-answer")};
    EXPECT_EQ(WaitForPrimary(block), -7);
}

TEST(WaitForPrimaryTest, PrimaryThatCannotBeOpenedGivesZero) {
    std::uint32_t block[3] = {0, 0xFFFFFFF0u, 0};
    EXPECT_EQ(WaitForPrimary(block), 0);
}

}  // namespace
