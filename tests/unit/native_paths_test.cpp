#include "jvm/native_paths.h"

#include "config/launcher_settings.h"
#include "config/settings_paths.h"
#include "jvm/vm_session.h"
#include "ini_fixture.h"
#include "text/paths/path_rules.h"
#include "text/runtime/runtime_paths.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace tavo::text;
using namespace tavo::config;
using namespace tavo::jvm;

namespace {

std::string Show(const std::wstring& text) { return testing::PrintToString(text); }

// The tests use ASCII paths only.
std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::wstring EnvironmentValue(const wchar_t* name) {
    wchar_t buffer[32768];
    const DWORD length = GetEnvironmentVariableW(name, buffer, 32768);
    return length < 32768 ? std::wstring(buffer, length) : std::wstring();
}

const std::wstring kVmLibrary = L"C:\\Java\\jre\\bin\\client\\jvm.dll";

TEST(StripPathLevels, CutsAtTheLastBackslashPerLevel) {
    struct Case {
        const wchar_t* path;
        int levels;
        const wchar_t* result;
    } const cases[] = {
        {L"C:\\Java\\jre\\bin\\client\\jvm.dll", 3, L"C:\\Java\\jre"},
        {L"C:\\Java\\jre\\bin\\client\\jvm.dll", 2, L"C:\\Java\\jre\\bin"},
        {L"C:\\Java\\jre\\bin\\client\\jvm.dll", 0, L"C:\\Java\\jre\\bin\\client\\jvm.dll"},
        {L"C:\\jvm.dll", 3, L"C:"},
        {L"jvm.dll", 3, L"jvm.dll"},
        {L"\\jvm.dll", 1, L""},
        {L"C:\\App\\", 1, L"C:\\App"},
        {L"", 2, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(StripPathLevels(c.path, c.levels), c.result) << Show(c.path);
}

TEST(RuntimeHomeFolder, KeepsTheHomeWithItsBackslash) {
    struct Case {
        const wchar_t* vmLibrary;
        const wchar_t* home;
    } const cases[] = {
        {L"C:\\Java\\jre\\bin\\client\\jvm.dll", L"C:\\Java\\jre\\"},
        {L"C:\\Java\\jdk\\jre\\bin\\server\\jvm.dll", L"C:\\Java\\jdk\\jre\\"},
        {L"C:\\bin\\client\\jvm.dll", L"C:\\"},
        {L"bin\\client\\jvm.dll", L""},
        {L"client\\jvm.dll", L""},
        {L"jvm.dll", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(RuntimeHomeFolder(c.vmLibrary), c.home) << Show(c.vmLibrary);
}

// Runs PrepareNativePaths with a known Path and puts the environment back.
class NativePaths : public testing::Test {
protected:
    void Prepare(const std::wstring& libraryPath, const std::wstring& systemPath) {
        vm_.options.clear();
        LauncherSettings settings;
        settings.libraryPath = libraryPath;
        settings.systemPath = systemPath;
        EXPECT_TRUE(PrepareNativePaths(vm_, kVmLibrary, settings, OwnSettingsFile::ProgramPath()));
        newPath_ = EnvironmentValue(L"Path");
        SetEnvironmentVariableW(L"Path", kOldPath);
    }

    static constexpr const wchar_t* kOldPath = L"C:\\windows\\system32;C:\\windows";
    ScopedEnvironment path_{L"Path", kOldPath};
    ScopedEnvironment jvmPath_{L"TAVO_JVM_PATH", L""};
    ScopedEnvironment jvmHome_{L"TAVO_JVM_HOME", L""};
    VmSession vm_;
    std::wstring newPath_;
};

TEST_F(NativePaths, PublishesTheRuntime) {
    Prepare(L"", L"");
    EXPECT_EQ(EnvironmentValue(L"TAVO_JVM_PATH"), kVmLibrary);
    EXPECT_EQ(EnvironmentValue(L"TAVO_JVM_HOME"), L"C:\\Java\\jre");
}

TEST_F(NativePaths, PutsTheSystemPathFirstAndTheRuntimeBinLast) {
    const std::wstring old = kOldPath;
    struct Case {
        const wchar_t* systemPath;
        std::wstring path;
    } const cases[] = {
        {L"", old + L";C:\\Java\\jre\\bin"},
        {L"C:\\Tools", L"C:\\Tools;" + old + L";C:\\Java\\jre\\bin"},
        {L"C:\\Tools;", L"C:\\Tools;" + old + L";C:\\Java\\jre\\bin"},
        {L"%TAVO_JVM_HOME%\\tools", L"C:\\Java\\jre\\tools;" + old + L";C:\\Java\\jre\\bin"},
        {L"%TAVO_TEST_UNDEFINED%\\bin", L"%TAVO_TEST_UNDEFINED%\\bin;" + old + L";C:\\Java\\jre\\bin"},
    };
    for (const auto& c : cases) {
        Prepare(L"", c.systemPath);
        EXPECT_EQ(newPath_, c.path) << Show(c.systemPath);
        // Without a "Library Path" there is no java.library.path option.
        EXPECT_TRUE(vm_.options.empty()) << Show(c.systemPath);
    }
}

TEST_F(NativePaths, ExtendsTheLibraryPathIntoItsOption) {
    const std::wstring folder = FolderOf(OwnSettingsFile::ProgramPath());
    const std::wstring tail = folder + L";.;" + kOldPath + L";C:\\Java\\jre\\lib";
    struct Case {
        const wchar_t* libraryPath;
        std::wstring extended;
    } const cases[] = {
        {L"native;", L"native;" + tail},
        // The launcher's folder follows with nothing in between.
        {L"native", L"native" + tail},
        {L"%TAVO_JVM_HOME%\\native;", L"C:\\Java\\jre\\native;" + tail},
        {L"%TAVO_TEST_UNDEFINED%;", L"%TAVO_TEST_UNDEFINED%;" + tail},
    };
    for (const auto& c : cases) {
        Prepare(c.libraryPath, L"C:\\Tools");
        EXPECT_EQ(vm_.options, std::vector<std::string>{"-Djava.library.path=" + Ascii(c.extended)})
            << Show(c.libraryPath);
        // The library path takes the Path as it was, not the rewritten one.
        EXPECT_EQ(newPath_, L"C:\\Tools;" + std::wstring(kOldPath) + L";C:\\Java\\jre\\bin");
    }
}

}  // namespace
