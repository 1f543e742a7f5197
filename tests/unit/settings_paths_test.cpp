#include "config/settings_paths.h"

#include "ini_fixture.h"

#include <gtest/gtest.h>

using namespace tavo::config;

namespace {

std::wstring CurrentDirectory() {
    wchar_t buffer[MAX_PATH];
    return std::wstring(buffer, GetCurrentDirectoryW(MAX_PATH, buffer));
}

TEST(OverrideWorkingDirectoryTest, MakesTheExecutableFolderCurrent) {
    e2e::TempFolder elsewhere;
    ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.Path().c_str()));
    const std::wstring program = OwnSettingsFile::ProgramPath();
    OverrideWorkingDirectory(program);
    EXPECT_EQ(CurrentDirectory(), program.substr(0, program.rfind(L'\\')));
}

}  // namespace
