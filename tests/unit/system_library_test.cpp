// Libraries loaded at run time, in this process: a Windows library only from
// the system folder, a runtime's library with the dependencies of its own
// runtime, whatever lies in the current directory or beside the program.
#include "base/system_library.h"
#include "base/win_handles.h"
#include "instance/handover_gate.h"
#include "launcher_driver.h"
#include "test_paths.h"
#include "text/paths/path_components.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace tavo::text;
using namespace tavo::base;
using namespace tavo::instance;

namespace {

std::wstring ModuleFile(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return std::wstring(path, length < MAX_PATH ? length : 0);
}

bool SameFile(const std::wstring& one, const std::wstring& other) {
    return CompareStringOrdinal(one.c_str(), -1, other.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring BinFile(const wchar_t* name) { return std::wstring(testpaths::kBinDir) + L"\\" + name; }

// The current directory and Path of the process for one test.
class ProcessPlaces {
public:
    ProcessPlaces(const std::wstring& directory, const std::wstring& pathFront) {
        wchar_t buffer[32768];
        GetCurrentDirectoryW(MAX_PATH, buffer);
        directory_ = buffer;
        const DWORD length = GetEnvironmentVariableW(L"Path", buffer, 32768);
        path_.assign(buffer, length < 32768 ? length : 0);
        SetCurrentDirectoryW(directory.c_str());
        if (!pathFront.empty()) SetEnvironmentVariableW(L"Path", (pathFront + L";" + path_).c_str());
    }
    ~ProcessPlaces() {
        SetCurrentDirectoryW(directory_.c_str());
        SetEnvironmentVariableW(L"Path", path_.c_str());
    }

private:
    std::wstring directory_;
    std::wstring path_;
};

TEST(LibraryLoadingTest, AWindowsLibraryComesFromTheSystemFolderOnly) {
    // A library of that name in the current directory is not taken, nor is
    // one beside the program (this test's folder holds recorddep.dll).
    e2e::TempFolder current;
    e2e::CopyFileTo(BinFile(L"recorddep.dll"), current / L"planted.dll");
    const ProcessPlaces places(current.Path(), L"");
    EXPECT_EQ(LoadSystemLibrary(L"planted.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"planted.dll"), nullptr);
    EXPECT_EQ(LoadSystemLibrary(L"recorddep.dll"), nullptr);

    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    const UniqueModule shell(LoadSystemLibrary(L"shell32.dll"));
    ASSERT_TRUE(shell);
    EXPECT_TRUE(SameFile(ModuleFile(shell.Get()), std::wstring(system, length) + L"\\shell32.dll"))
        << ModuleFile(shell.Get());
}

// The form for Windows without the search flags (the one with them is
// tested with the launcher itself): the dependency comes from the runtime's
// bin folder, not from the current directory or the program's folder.
TEST(LibraryLoadingTest, WithoutTheSearchFlagsTheRuntimesOwnDependencyIsLoaded) {
    e2e::TempFolder runtime, current;
    const std::wstring bin = runtime / L"bin\\";
    e2e::CopyFileTo(BinFile(L"testvm_dependency.dll"), bin + L"client\\jvm.dll");
    e2e::CopyFileTo(BinFile(L"recorddep.dll"), bin + L"recorddep.dll");
    e2e::CopyFileTo(BinFile(L"recorddep.dll"), current / L"recorddep.dll");
    ASSERT_EQ(GetModuleHandleW(L"recorddep.dll"), nullptr);
    {
        const ProcessPlaces places(current.Path(), L"");
        HMODULE vm = LoadRuntimeLibraryWithAlteredSearchPath(bin + L"client\\jvm.dll", bin.substr(0, bin.size() - 1));
        ASSERT_NE(vm, nullptr) << GetLastError();
        const HMODULE dependency = GetModuleHandleW(L"recorddep.dll");
        ASSERT_NE(dependency, nullptr);
        EXPECT_TRUE(SameFile(ModuleFile(dependency), bin + L"recorddep.dll")) << ModuleFile(dependency);
        // The current directory is back in the search afterwards.
        wchar_t directory[MAX_PATH] = L"x";
        EXPECT_EQ(GetDllDirectoryW(MAX_PATH, directory), 0u);
        FreeLibrary(vm);
    }
    // The error of a failed load survives the clean-up.
    EXPECT_EQ(LoadRuntimeLibraryWithAlteredSearchPath(runtime / L"missing\\jvm.dll", bin), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// The runtime's bin folder goes to AddDllDirectory, which takes no
// long-path prefix, in its plain form.
TEST(WithoutLongPathPrefix, GivesThePlainFormOfDriveAndNetworkPaths) {
    struct Case {
        const wchar_t* path;
        const wchar_t* plain;
    } const cases[] = {
        {L"\\\\?\\C:\\Java\\bin", L"C:\\Java\\bin"},
        {L"\\\\?\\UNC\\server\\share\\bin", L"\\\\server\\share\\bin"},
        {L"\\\\?\\Volume{0123}\\bin", L"\\\\?\\Volume{0123}\\bin"},
        {L"\\\\?\\C:", L"\\\\?\\C:"},
        {L"C:\\Java\\bin", L"C:\\Java\\bin"},
        {L"\\\\server\\share", L"\\\\server\\share"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutLongPathPrefix(c.path), c.plain) << testing::PrintToString(c.path);
}

// The VM through the hand-over gate: none before it opens, the one given
// while it is open, none once it has closed, also when opened again later;
// closing waits for a pass under way.
TEST(HandoverGateTest, GivesTheVmOnlyWhileOpenAndClosingWaitsForPasses) {
    HandoverGate gate;
    JavaVM* const vm = reinterpret_cast<JavaVM*>(0x1234);
    EXPECT_EQ(HandoverGate::Pass(gate).Vm(), nullptr);
    gate.Open(vm);
    EXPECT_EQ(HandoverGate::Pass(gate).Vm(), vm);

    std::atomic<bool> inside{false}, closed{false};
    std::thread worker([&] {
        const HandoverGate::Pass pass(gate);
        inside = true;
        Sleep(300);
        EXPECT_FALSE(closed.load());
        EXPECT_EQ(pass.Vm(), vm);
    });
    while (!inside) Sleep(1);
    gate.Close();
    closed = true;
    worker.join();
    EXPECT_EQ(HandoverGate::Pass(gate).Vm(), nullptr);
    gate.Open(vm);
    EXPECT_EQ(HandoverGate::Pass(gate).Vm(), nullptr);
}

}  // namespace
