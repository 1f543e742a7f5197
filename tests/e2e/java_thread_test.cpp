// The Java thread end to end: exit codes, the application's own threads, the
// stack the thread gets, and who lets go of the VM and destroys it.
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using e2e::Milliseconds;
using e2e::Now;
using e2e::RunOptions;
using e2e::ExpectCleanVm;
using e2e::VmScenario;
using testvm::Log;
using testvm::Record;

constexpr long kMegabyte = 1024 * 1024;

// What every run must leave behind: no broken JNI rule, no call the VM lacks.
// The record of main's return.
std::optional<Record> MainReturn(const Log& log) {
    for (const Record& record : log.All(L"RETURN")) {
        if (record.Get(L"method") == L"main") return record;
    }
    return std::nullopt;
}

TEST(JavaThreadTest, SystemExitEndsTheProcessWithItsCodeAfterTheHook) {
    VmScenario vm;
    vm.Configure();
    vm.script.Exit(3);
    const e2e::RunResult result = vm.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 3u);
    const Log log = vm.Log();
    ASSERT_TRUE(log.First(L"EXIT")) << log.Describe(L"ARGS");
    EXPECT_EQ(log.First(L"EXIT")->Number(L"code"), 3);
    EXPECT_EQ(log.First(L"EXIT")->Get(L"exitHook"), L"true");
    EXPECT_EQ(log.Count(L"EXIT_HOOK_RETURNED"), 1u);
    // The VM ended the process: the launcher did not get to let go of it.
    EXPECT_EQ(log.Count(L"DestroyJavaVM"), 0u);
    ExpectCleanVm(vm);
}

// The live local references of the Java thread when main is called, with
// the given number of arguments after "-nosplash".
long long LocalRefsAtMain(testvm::Variant variant, int argumentCount) {
    VmScenario vm(variant);
    vm.Configure();
    if (variant == testvm::Variant::Full) vm.script.LauncherHelper();
    RunOptions options;
    options.arguments = L"-nosplash";
    for (int i = 0; i < argumentCount; ++i) options.arguments += L" a" + std::to_wstring(i);
    const e2e::RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 0u);
    ExpectCleanVm(vm);
    const std::optional<Record> args = vm.Log().First(L"ARGS");
    EXPECT_TRUE(args);
    return args ? args->Number(L"localRefs") : -1;
}

// Making the argument array leaves no references behind on the Java thread:
// main is called with as many live local references for 60 arguments as for
// none, with and without the launcher helper.
class JavaThreadLocalRefsTest : public testing::TestWithParam<testvm::Variant> {};

TEST_P(JavaThreadLocalRefsTest, TheArgumentArrayLeavesNoReferencesBehind) {
    EXPECT_EQ(LocalRefsAtMain(GetParam(), 60), LocalRefsAtMain(GetParam(), 0));
}

// Nor does the lookup of the main class, through the launcher helper or by
// name: when main is called the thread holds the main class and the argument
// array, nothing else.
TEST_P(JavaThreadLocalRefsTest, TheMainClassLookupLeavesNoReferencesBehind) {
    EXPECT_EQ(LocalRefsAtMain(GetParam(), 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Variants, JavaThreadLocalRefsTest,
                         testing::Values(testvm::Variant::Full, testvm::Variant::NoBootLoader));

TEST(JavaThreadTest, ANonDaemonThreadKeepsTheProcessAliveAfterMainReturns) {
    constexpr unsigned kThreadLife = 1500;
    VmScenario vm;
    vm.Configure();
    vm.script.StartThread(kThreadLife);
    const e2e::RunResult result = vm.Run();
    const long long ended = Now();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    const Log log = vm.Log();
    const std::optional<Record> mainReturn = MainReturn(log);
    const std::optional<Record> threadEnd = log.First(L"THREAD_END");
    const std::optional<Record> destroy = log.First(L"DestroyJavaVM");
    const std::optional<Record> destroyed = log.First(L"VM_DESTROYED");
    ASSERT_TRUE(mainReturn && threadEnd && destroy && destroyed) << log.Describe(L"RETURN");
    EXPECT_GE(Milliseconds(threadEnd->Number(L"qpc") - mainReturn->Number(L"qpc")), kThreadLife - 100);
    // Destroying began while the thread ran and returned once it had ended.
    EXPECT_LT(destroy->Number(L"qpc"), threadEnd->Number(L"qpc"));
    EXPECT_GT(destroyed->Number(L"qpc"), threadEnd->Number(L"qpc"));
    EXPECT_EQ(destroyed->Number(L"waitedFor"), 1);
    EXPECT_GT(ended, threadEnd->Number(L"qpc"));
    ExpectCleanVm(vm);
}

struct StackCase {
    const char* name;
    const wchar_t* vmParameters;
    long vmDefault;  // what JNI_GetDefaultJavaVMInitArgs reports
    long atLeast;
    long below;  // 0: no upper bound
    bool asksTheVm;
};

class JavaThreadStackTest : public testing::TestWithParam<StackCase> {};

TEST_P(JavaThreadStackTest, ReservesTheStackOfTheLastXssOrTheVmDefault) {
    const StackCase& c = GetParam();
    VmScenario vm;
    vm.Configure(std::wstring(L"Virtual Machine Parameters=") + c.vmParameters + L"\r\n");
    vm.script.DefaultStackSize(c.vmDefault);
    const e2e::RunResult result = vm.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    const Log log = vm.Log();
    const std::optional<Record> created = log.First(L"JNI_CreateJavaVM");
    ASSERT_TRUE(created) << log.Describe(L"SCRIPT");
    const long long reserved = created->Number(L"stackReserved");
    EXPECT_GE(reserved, c.atLeast);
    if (c.below) {
        EXPECT_LT(reserved, c.below);
    }
    EXPECT_EQ(log.Count(L"JNI_GetDefaultJavaVMInitArgs"), c.asksTheVm ? 1u : 0u);
    ExpectCleanVm(vm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JavaThreadStackTest,
    testing::Values(StackCase{"Xss", L"-Xss8m", 12 * kMegabyte, 8 * kMegabyte, 12 * kMegabyte, false},
                    StackCase{"VmDefault", L"-Xmx64m", 3 * kMegabyte, 3 * kMegabyte, 8 * kMegabyte, true},
                    StackCase{"LaterXssWins", L"-Xss16m -Xss6m", 0, 6 * kMegabyte, 16 * kMegabyte, false}),
    [](const testing::TestParamInfo<StackCase>& info) { return info.param.name; });

// A VM provider that admits IBM runtimes: the Java thread holds on to the VM
// after main, so the process lives on until the application ends it.
TEST(JavaThreadTest, WithIbmRuntimesAdmittedTheThreadNeverLetsGoOfTheVm) {
    VmScenario vm;
    vm.Configure(L"VM Provider=any\r\n");
    vm.script.StartThread(200);
    RunOptions options;
    options.timeout = std::chrono::milliseconds(1500);
    const e2e::RunResult result = vm.Run(options);
    EXPECT_TRUE(result.timedOut);
    const Log log = vm.Log();
    EXPECT_TRUE(MainReturn(log)) << log.Describe(L"ARGS");
    // The application's own thread ended, and still nothing let go of the VM.
    EXPECT_EQ(log.Count(L"THREAD_END"), 1u);
    EXPECT_EQ(log.Count(L"DetachCurrentThread"), 0u);
    EXPECT_EQ(log.Count(L"DestroyJavaVM"), 0u);
    ExpectCleanVm(vm);
}

struct DestroyCase {
    const char* name;
    const wchar_t* applicationLines;
    bool onJavaThread;
};

class VmDestructionTest : public testing::TestWithParam<DestroyCase> {};

// In service mode the Java thread destroys the VM after main, otherwise
// Shutdown does on the launcher's main thread; either way exactly once, and
// only after the application's threads have ended.
TEST_P(VmDestructionTest, DestroysTheVmOnceOnTheRightThread) {
    const DestroyCase& c = GetParam();
    VmScenario vm;
    vm.Configure(L"", c.applicationLines);
    vm.script.StartThread(300);
    const e2e::RunResult result = vm.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    const Log log = vm.Log();
    const std::optional<Record> args = log.First(L"ARGS");
    const std::optional<Record> detach = log.First(L"DetachCurrentThread");
    ASSERT_TRUE(args && detach) << log.Describe(L"ARGS");
    EXPECT_EQ(detach->Get(L"tid"), args->Get(L"tid"));
    EXPECT_EQ(detach->Get(L"result"), L"0");
    const std::vector<Record> destroys = log.All(L"DestroyJavaVM");
    ASSERT_EQ(destroys.size(), 1u) << log.Describe(L"DestroyJavaVM");
    EXPECT_EQ(destroys[0].Get(L"tid") == args->Get(L"tid"), c.onJavaThread) << destroys[0].Line();
    EXPECT_GT(destroys[0].Number(L"qpc"), detach->Number(L"qpc"));
    ASSERT_EQ(log.Count(L"VM_DESTROYED"), 1u);
    EXPECT_EQ(log.First(L"VM_DESTROYED")->Get(L"result"), L"0");
    EXPECT_EQ(log.First(L"VM_DESTROYED")->Number(L"waitedFor"), 1);
    ExpectCleanVm(vm);
}

INSTANTIATE_TEST_SUITE_P(Cases, VmDestructionTest,
                         testing::Values(DestroyCase{"Application", L"", false},
                                         DestroyCase{"Service", L"Application Type=service\r\n", true}),
                         [](const testing::TestParamInfo<DestroyCase>& info) { return info.param.name; });

}  // namespace
