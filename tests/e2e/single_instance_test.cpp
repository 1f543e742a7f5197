// Single instance end to end: real launcher processes of one executable, the
// first hosting the test VM, later ones handing their arguments over.
#include "base/win_handles.h"
#include "dialog_drive.h"
#include "instance/instance_name.h"
#include "test_paths.h"
#include "text/instance/shared_block.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace tavo::text;
using namespace tavo::base;
using namespace tavo::instance;

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::ExpectCleanVm;
using e2e::VmScenario;
using testvm::Log;
using testvm::Record;
using testvm::SecondaryForm;

constexpr DWORD kMinusOne = 0xFFFFFFFFu;

// A start on a thread of its own, for starts that overlap.
std::future<RunResult> StartAsync(const e2e::LauncherSandbox& launcher, const std::wstring& arguments,
                                  std::chrono::milliseconds timeout = std::chrono::milliseconds(20000)) {
    return std::async(std::launch::async, [&launcher, arguments, timeout] {
        RunOptions options;
        options.arguments = arguments;
        options.timeout = timeout;
        return launcher.Run(options);
    });
}

RunResult RunWith(const e2e::LauncherSandbox& launcher, const std::wstring& arguments) {
    RunOptions options;
    options.arguments = arguments;
    return launcher.Run(options);
}

bool HasRecord(const VmScenario& vm, const std::wstring& event, const std::wstring& method = L"") {
    const Log log = vm.Log();
    for (const Record& record : log.All(event))
        if (method.empty() || record.Get(L"method") == method) return true;
    return false;
}

bool AwaitMain(const VmScenario& vm) {
    return e2e::WaitUntil([&vm] { return HasRecord(vm, L"ARGS", L"main"); });
}

// The argument lists secondaryMain received, in order.
std::vector<std::vector<std::wstring>> SecondaryArguments(const Log& log) {
    std::vector<std::vector<std::wstring>> lists;
    for (const Record& record : log.All(L"ARGS")) {
        if (record.Get(L"method") != L"secondaryMain") continue;
        std::vector<std::wstring>& list = lists.emplace_back();
        for (long long i = 0; i < record.Number(L"count"); ++i) list.push_back(record.Get(L"arg" + std::to_wstring(i)));
    }
    return lists;
}

std::optional<Record> CallOf(const Log& log, const std::wstring& method) {
    for (const Record& record : log.Records())
        if (record.event.rfind(L"CallStatic", 0) == 0 && record.Get(L"method") == method) return record;
    return std::nullopt;
}

constexpr const wchar_t* kStopFile = L"stop";

// A main that records its arguments and returns once the test writes the
// stop file, so the first start lives as long as the test needs it; the
// test goes on with the script's secondaryMain.
testvm::Script& ConfigurePrimary(VmScenario& vm, const std::wstring& applicationLines = L"Single Instance=yes\r\n") {
    vm.Configure(L"", applicationLines);
    vm.script = testvm::Script();
    return vm.script.Class(L"com/example/App").Main().RecordArgs().SleepUntilFile(kStopFile);
}

// Writes the script and starts the first launcher.
std::future<RunResult> StartPrimary(const VmScenario& vm, const std::wstring& arguments = L"") {
    vm.script.WriteBeside(vm.vmPath);
    return StartAsync(vm.launcher, arguments, std::chrono::milliseconds(90000));
}

// An empty file beside the VM, for which a scripted method waits.
void WriteFlag(const VmScenario& vm, const std::wstring& name) {
    e2e::WriteTextFile(vm.vmPath.substr(0, vm.vmPath.rfind(L'\\') + 1) + name, L"");
}

void Stop(const VmScenario& vm) { WriteFlag(vm, kStopFile); }

RunResult StopPrimary(const VmScenario& vm, std::future<RunResult>& primary) {
    Stop(vm);
    return primary.get();
}

TEST(SingleInstanceTest, LaterStartsHandTheirArgumentsToTheRunningPrimary) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Void).RecordArgs();
    std::future<RunResult> primary = StartPrimary(vm, L"first");
    ASSERT_TRUE(AwaitMain(vm));

    // 518 characters fill the area exactly with their NUL and the list's NUL.
    const std::wstring fits(518, L'f'), tooLong(519, L'x');
    const struct {
        std::wstring arguments;
        DWORD exitCode;
        std::optional<std::vector<std::wstring>> delivered;
    } cases[] = {
        {L"a b", 0, std::vector<std::wstring>{L"a", L"b"}},
        {L"", 0, std::vector<std::wstring>{L""}},
        {L"\"\" b", 0, std::vector<std::wstring>{L"", L"b"}},
        {L"a \"\"", 0, std::vector<std::wstring>{L"a", L""}},
        {L"a \"\" b", 0, std::vector<std::wstring>{L"a", L"", L"b"}},
        {L"x \"\" \"\" y z", 0, std::vector<std::wstring>{L"x", L"", L"", L"y", L"z"}},
        {L"\"x y\" \u03A9\u00FC", 0, std::vector<std::wstring>{L"x y", L"\u03A9\u00FC"}},
        {fits, 0, std::vector<std::wstring>{fits}},
        {tooLong, kMinusOne, std::nullopt},
        {L"a " + std::wstring(517, L'y'), kMinusOne, std::nullopt},
    };
    std::vector<std::vector<std::wstring>> expected;
    for (const auto& c : cases) {
        const RunResult result = RunWith(vm.launcher, c.arguments);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.substr(0, 40);
        EXPECT_TRUE(result.messageBoxes.empty());
        if (c.delivered) expected.push_back(*c.delivered);
        // A void secondaryMain may run after the later start has ended.
        ASSERT_TRUE(e2e::WaitUntil([&] { return SecondaryArguments(vm.Log()).size() == expected.size(); }));
    }
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    const Log log = vm.Log();
    EXPECT_EQ(SecondaryArguments(log), expected);
    // Only the primary created a VM and ran main.
    EXPECT_EQ(log.Count(L"JNI_CreateJavaVM"), 1u);
    EXPECT_EQ(log.Texts(L"ERR"), std::vector<std::wstring>{});
    ExpectCleanVm(vm);
}

TEST(SingleInstanceTest, AVoidSecondaryMainIsAnsweredBeforeItRunsAndThePrimaryWaitsForIt) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Void).SleepUntilFile(L"release").RecordArgs();
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));
    const RunResult second = RunWith(vm.launcher, L"x");
    EXPECT_FALSE(second.timedOut);
    EXPECT_EQ(second.exitCode, 0u);
    EXPECT_TRUE(SecondaryArguments(vm.Log()).empty());
    // main returns, but the worker is a thread of the application too: the
    // primary ends only after it.
    Stop(vm);
    EXPECT_EQ(primary.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    WriteFlag(vm, L"release");
    EXPECT_EQ(primary.get().exitCode, 0u);
    const Log log = vm.Log();
    EXPECT_EQ(SecondaryArguments(log), std::vector<std::vector<std::wstring>>{{L"x"}});
    EXPECT_GE(log.First(L"VM_DESTROYED")->Number(L"waitedFor"), 1);
    ExpectCleanVm(vm);
}

TEST(SingleInstanceTest, TheAnswerOfAnIntSecondaryMainIsTheExitCode) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).RecordArgs().ReturnFirstArgument();
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));
    for (const int answer : {5, -3, 0}) {
        const RunResult result = RunWith(vm.launcher, std::to_wstring(answer));
        EXPECT_EQ(static_cast<int>(result.exitCode), answer);
    }
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    EXPECT_EQ(SecondaryArguments(vm.Log()).size(), 3u);
    ExpectCleanVm(vm);
}

TEST(SingleInstanceTest, AnExceptionOfSecondaryMainIsPrintedAndTheCallStillAnswered) {
    for (const SecondaryForm form : {SecondaryForm::Void, SecondaryForm::Int}) {
        VmScenario vm;
        ConfigurePrimary(vm).SecondaryMain(form).Throw(L"java/lang/IllegalStateException", L"busy");
        std::future<RunResult> primary = StartPrimary(vm);
        ASSERT_TRUE(AwaitMain(vm));
        // The int form answers what the failed call returned.
        EXPECT_EQ(RunWith(vm.launcher, L"x").exitCode, 0u);
        ASSERT_TRUE(e2e::WaitUntil([&vm] { return HasRecord(vm, L"ERR"); }));
        EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
        // Printed as the VM prints it, with the worker's Java thread name.
        EXPECT_EQ(vm.Log().Texts(L"ERR"),
                  std::vector<std::wstring>{L"Exception in thread \"Thread-0\" java.lang.IllegalStateException: busy"});
        ExpectCleanVm(vm);
    }
}

TEST(SingleInstanceTest, WithoutSecondaryMainTheLaterStartEndsWithThePrimary) {
    VmScenario vm;
    ConfigurePrimary(vm).Exit(7);
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));
    std::future<RunResult> second = StartAsync(vm.launcher, L"x");
    // The worker found no method and printed the VM's error; the later start
    // still waits.
    ASSERT_TRUE(e2e::WaitUntil([&vm] { return HasRecord(vm, L"ERR"); }));
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 7u);
    EXPECT_EQ(second.get().exitCode, 7u);
    const Log log = vm.Log();
    EXPECT_EQ(log.Texts(L"ERR").size(), 1u);
    EXPECT_FALSE(CallOf(log, L"secondaryMain"));
    ExpectCleanVm(vm);
}

TEST(SingleInstanceTest, AStartBeforeMainIsAnsweredOnlyOnceMainWasCalled) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).RecordArgs().ReturnFirstArgument();
    vm.script.CreateDelay(2000);
    std::future<RunResult> primary = StartPrimary(vm);
    // The VM library's first call comes after the single-instance set-up.
    ASSERT_TRUE(e2e::WaitUntil([&vm] { return HasRecord(vm, L"SCRIPT"); }));
    LARGE_INTEGER started;
    QueryPerformanceCounter(&started);
    const RunResult second = RunWith(vm.launcher, L"9");
    EXPECT_EQ(second.exitCode, 9u);
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    const Log log = vm.Log();
    const std::optional<Record> main = CallOf(log, L"main");
    const std::optional<Record> secondary = CallOf(log, L"secondaryMain");
    ASSERT_TRUE(main && secondary);
    EXPECT_LT(started.QuadPart, main->Number(L"qpc"));
    EXPECT_GT(secondary->Number(L"qpc"), main->Number(L"qpc"));
    ExpectCleanVm(vm);
}

TEST(SingleInstanceTest, WithoutCoordinationEveryStartRunsOnItsOwn) {
    for (const wchar_t* lines : {L"Single Instance=Yes\r\n", L"Single Instance=YES\r\n",
                                 L"Application Type=service\r\nSingle Instance=yes\r\n"}) {
        VmScenario vm;
        ConfigurePrimary(vm, lines).SecondaryMain(SecondaryForm::Int).Return(5);
        std::future<RunResult> first = StartPrimary(vm, L"first");
        ASSERT_TRUE(AwaitMain(vm));
        std::future<RunResult> second = StartAsync(vm.launcher, L"second");
        // Both run main at the same time.
        EXPECT_TRUE(e2e::WaitUntil([&vm] { return vm.Log().Count(L"JNI_CreateJavaVM") == 2; })) << lines;
        Stop(vm);
        EXPECT_EQ(second.get().exitCode, 0u);
        EXPECT_EQ(first.get().exitCode, 0u);
        EXPECT_FALSE(CallOf(vm.Log(), L"secondaryMain"));
    }
}

TEST(SingleInstanceTest, CopiesInTwoFoldersAreTwoApplications) {
    VmScenario one, other;
    for (VmScenario* vm : {&one, &other}) ConfigurePrimary(*vm).SecondaryMain(SecondaryForm::Int).Return(5);
    std::future<RunResult> first = StartPrimary(one);
    ASSERT_TRUE(AwaitMain(one));
    std::future<RunResult> second = StartPrimary(other);
    EXPECT_TRUE(AwaitMain(other));
    EXPECT_EQ(StopPrimary(other, second).exitCode, 0u);
    EXPECT_EQ(StopPrimary(one, first).exitCode, 0u);
    EXPECT_FALSE(CallOf(one.Log(), L"secondaryMain"));
}

TEST(SingleInstanceTest, TwentyStartsAtOnceEachDeliverTheirOwnArgumentsOnce) {
    constexpr int kStarts = 20;
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).RecordArgs().Sleep(30).ReturnFirstArgument();
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));

    // Long, distinct texts: a list written over another would show.
    const auto second = [](int i) { return L"start-" + std::to_wstring(i) + L"-" + std::wstring(150, L'a' + i); };
    std::vector<std::future<RunResult>> starts;
    for (int i = 1; i <= kStarts; ++i)
        starts.push_back(
            StartAsync(vm.launcher, std::to_wstring(i) + L" " + second(i), std::chrono::milliseconds(60000)));
    for (int i = 1; i <= kStarts; ++i) {
        const RunResult result = starts[i - 1].get();
        EXPECT_FALSE(result.timedOut) << i;
        EXPECT_EQ(result.exitCode, static_cast<DWORD>(i));
    }
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);

    std::vector<int> seen(kStarts + 1, 0);
    for (const std::vector<std::wstring>& list : SecondaryArguments(vm.Log())) {
        ASSERT_EQ(list.size(), 2u);
        const int i = std::stoi(list[0]);
        ASSERT_TRUE(i >= 1 && i <= kStarts);
        EXPECT_EQ(list[1], second(i));
        ++seen[i];
    }
    for (int i = 1; i <= kStarts; ++i) EXPECT_EQ(seen[i], 1) << i;
    ExpectCleanVm(vm);
}

TEST(SingleInstanceTest, WithAPairTheTwinTakesTheLaterStarts) {
    // A 64-bit runtime: each x86 start hands itself to the twin, which hosts
    // the VM and is the primary of its own path.
    VmScenario vm{testvm::Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherExe(), testpaths::kTwinBinDir};
    const std::wstring twin = vm.launcher.Folder() / L"launcher64.exe";
    e2e::CopyFileTo(e2e::Launcher64Exe(), twin);
    const std::wstring lines = L"Single Instance=yes\r\nPair Product=" + twin + L"\r\nPair Return Code=Yes\r\n";
    ConfigurePrimary(vm, lines).SecondaryMain(SecondaryForm::Int).RecordArgs().ReturnFirstArgument();
    e2e::WriteTextFile(vm.launcher.Folder() / L"launcher64.ini", vm.IniText(L"", lines));
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));
    const RunResult second = RunWith(vm.launcher, L"6");
    EXPECT_FALSE(second.timedOut);
    EXPECT_EQ(second.exitCode, 6u);
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    EXPECT_EQ(SecondaryArguments(vm.Log()), std::vector<std::vector<std::wstring>>{{L"6"}});
    ExpectCleanVm(vm);
}

// Requests that no launcher sent: the test posts them itself.
class SharedBlock {
public:
    explicit SharedBlock(const std::wstring& exePath)
        : mapping_(OpenFileMappingW(FILE_MAP_WRITE, FALSE, InstanceObjectName(exePath).c_str())),
          view_(mapping_ ? MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, 0) : nullptr) {}

    bool Open() const { return static_cast<bool>(view_); }
    const void* View() const { return view_.Get(); }
    std::uint32_t Word(int index) const { return SharedBlockWords(view_.Get())[index]; }
    wchar_t* Area() const {
        return reinterpret_cast<wchar_t*>(static_cast<char*>(const_cast<void*>(view_.Get())) + kArgumentAreaOffset);
    }
    bool Request(DWORD fromThread) const {
        return PostThreadMessageW(Word(kListenerThreadWord), Word(kHandoverMessageWord), fromThread, 0);
    }

private:
    UniqueHandle mapping_;
    UniqueView view_;
};

TEST(SingleInstanceTest, ForeignRequestsAndGarbageCostTheApplicationNothing) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Void).RecordArgs();
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));
    SharedBlock block(vm.launcher.ExePath());
    ASSERT_TRUE(block.Open());

    // A later start that ended mid-hand-over, leaving the lock abandoned, and
    // an id that names no thread.
    DWORD endedThread = 0;
    const UniqueHandle lock(
        CreateMutexW(nullptr, FALSE, (InstanceObjectName(vm.launcher.ExePath()) + kArgumentLockSuffix).c_str()));
    ASSERT_TRUE(lock);
    std::thread([&endedThread, &lock] {
        endedThread = GetCurrentThreadId();
        WaitForSingleObject(lock.Get(), INFINITE);
    }).join();
    for (const DWORD sender : {endedThread, DWORD{0xFFFFFFF0u}}) {
        std::fill(block.Area(), block.Area() + kArgumentAreaSize / 2, L'z');
        EXPECT_TRUE(block.Request(sender));
    }
    // An area without any terminator, from a thread that waits for its
    // answer: the primary reads no further than the area.
    std::fill(block.Area(), block.Area() + kArgumentAreaSize / 2, L'g');
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_TRUE(block.Request(GetCurrentThreadId()));
    bool answered = false;
    for (const ULONGLONG deadline = GetTickCount64() + 10000; !answered && GetTickCount64() < deadline;) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            answered = answered || (message.message == block.Word(kHandoverMessageWord) && message.wParam == 0);
        Sleep(10);
    }
    EXPECT_TRUE(answered);

    // A real later start still gets through.
    EXPECT_EQ(RunWith(vm.launcher, L"ok").exitCode, 0u);
    ASSERT_TRUE(e2e::WaitUntil([&] { return SecondaryArguments(vm.Log()).size() == 2; }));
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    const std::vector<std::vector<std::wstring>> expected = {{std::wstring(kArgumentAreaSize / 2, L'g')}, {L"ok"}};
    EXPECT_EQ(SecondaryArguments(vm.Log()), expected);
    ExpectCleanVm(vm);
}

}  // namespace

namespace {

// A block under the launcher's name that no launcher made: the words as
// given, the rest zero. Kept until the object ends.
class ForeignBlock {
public:
    ForeignBlock(const std::wstring& exePath, DWORD protection = PAGE_READWRITE)
        : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, protection, 0,
                                      static_cast<DWORD>(kSharedBlockSize), InstanceObjectName(exePath).c_str())) {
        if (mapping_ && (protection & SEC_RESERVE) == 0) view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_WRITE, 0, 0, 0));
    }
    bool Made() const { return static_cast<bool>(mapping_); }
    void SetWords(DWORD thread, DWORD process, DWORD message) const {
        volatile std::uint32_t* words = SharedBlockWords(view_.Get());
        words[kHandoverMessageWord] = message;
        words[kPrimaryProcessWord] = process;
        words[kListenerThreadWord] = thread;
    }
    const void* View() const { return view_.Get(); }

private:
    UniqueHandle mapping_;
    UniqueView view_;
};

std::string ReadBytes(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    if (!file) return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

struct TimedRun {
    RunResult result;
    ULONGLONG milliseconds;
};

TimedRun RunTraced(const e2e::LauncherSandbox& launcher, const std::wstring& arguments, const std::wstring& trace) {
    RunOptions options;
    options.arguments = arguments;
    options.timeout = std::chrono::milliseconds(20000);
    options.environment = {{L"TAVO_LAUNCHER_TRACE", trace}};
    const ULONGLONG started = GetTickCount64();
    RunResult result = launcher.Run(options);
    return {result, GetTickCount64() - started};
}

// An id that names no thread any more.
DWORD EndedThreadId() {
    DWORD id = 0;
    std::thread([&id] { id = GetCurrentThreadId(); }).join();
    return id;
}

}  // namespace

// A block whose primary has not stored its listener (a start a moment too
// early, or a block that another program made): the later start waits a
// bounded moment for it and ends with -1; it never reports success without
// the application, and never runs the VM itself.
TEST(SingleInstanceTest, ABlockWithoutItsListenerEndsTheStartWithMinusOne) {
    const DWORD message = 0xC000;  // any registered message id
    const struct {
        const char* name;
        DWORD thread, process, message;
        ULONGLONG minimumMs, maximumMs;
    } cases[] = {
        {"all words zero", 0, 0, 0, 4500, 12000},
        {"no thread yet", 0, GetCurrentProcessId(), message, 4500, 12000},
        {"a thread that has ended", EndedThreadId(), GetCurrentProcessId(), message, 0, 3000},
        {"a thread of another process", GetCurrentThreadId(), GetCurrentProcessId() + 4, message, 0, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VmScenario vm;
        ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).Return(5);
        vm.script.WriteBeside(vm.vmPath);
        const ForeignBlock block(vm.launcher.ExePath());
        ASSERT_TRUE(block.Made());
        block.SetWords(c.thread, c.process, c.message);
        const std::wstring trace = vm.launcher.Folder() / L"trace.log";
        const TimedRun run = RunTraced(vm.launcher, L"x", trace);
        EXPECT_FALSE(run.result.timedOut);
        EXPECT_EQ(run.result.exitCode, kMinusOne);
        EXPECT_GE(run.milliseconds, c.minimumMs);
        EXPECT_LE(run.milliseconds, c.maximumMs);
        EXPECT_TRUE(run.result.messageBoxes.empty());
        EXPECT_NE(ReadBytes(trace).find("single instance: no listener"), std::string::npos) << ReadBytes(trace);
        EXPECT_EQ(vm.Log().Count(L"JNI_CreateJavaVM"), 0u);
    }
}

// A mapping of the block's name whose pages are only reserved: the start
// cannot use it, and runs the application on its own.
TEST(SingleInstanceTest, AMappingWithoutCommittedPagesLetsTheStartRunAlone) {
    VmScenario vm;
    ConfigurePrimary(vm);
    Stop(vm);
    const ForeignBlock block(vm.launcher.ExePath(), PAGE_READWRITE | SEC_RESERVE);
    ASSERT_TRUE(block.Made());
    vm.script.WriteBeside(vm.vmPath);
    const RunResult result = RunWith(vm.launcher, L"alone");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    const Log log = vm.Log();
    EXPECT_EQ(log.Count(L"JNI_CreateJavaVM"), 1u);
    ExpectCleanVm(vm);
}

// A foreign holder of the argument lock, or a listener that never confirms:
// the later start gives up after a few seconds with -1 and says why.
TEST(SingleInstanceTest, AHeldLockOrAMissingReceiptEndsTheStartWithMinusOne) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).RecordArgs().ReturnFirstArgument();
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    {
        const UniqueHandle lock(
            CreateMutexW(nullptr, TRUE, (InstanceObjectName(vm.launcher.ExePath()) + kArgumentLockSuffix).c_str()));
        ASSERT_TRUE(lock);
        const TimedRun run = RunTraced(vm.launcher, L"3", trace);
        EXPECT_FALSE(run.result.timedOut);
        EXPECT_EQ(run.result.exitCode, kMinusOne);
        EXPECT_GE(run.milliseconds, 4500u);
        EXPECT_NE(ReadBytes(trace).find("single instance: lock timed out"), std::string::npos) << ReadBytes(trace);
        ReleaseMutex(lock.Get());
    }
    // Once the lock is free again, starts get through.
    EXPECT_EQ(RunWith(vm.launcher, L"4").exitCode, 4u);
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    EXPECT_EQ(SecondaryArguments(vm.Log()), std::vector<std::vector<std::wstring>>{{L"4"}});

    // A listener (this test's thread) that takes the request and never
    // confirms it.
    VmScenario silent;
    ConfigurePrimary(silent);
    silent.script.WriteBeside(silent.vmPath);
    const ForeignBlock block(silent.launcher.ExePath());
    ASSERT_TRUE(block.Made());
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    const UINT request = RegisterWindowMessageW(InstanceObjectName(silent.launcher.ExePath()).c_str());
    block.SetWords(GetCurrentThreadId(), GetCurrentProcessId(), request);
    const std::wstring silentTrace = silent.launcher.Folder() / L"trace.log";
    const TimedRun run = RunTraced(silent.launcher, L"a \"\" b", silentTrace);
    EXPECT_FALSE(run.result.timedOut);
    EXPECT_EQ(run.result.exitCode, kMinusOne);
    EXPECT_GE(run.milliseconds, 4500u);
    EXPECT_NE(ReadBytes(silentTrace).find("single instance: no receipt"), std::string::npos) << ReadBytes(silentTrace);
    // The request came, but the start that gave up withdrew its arguments
    // before it let go of the lock: a primary that gets to the request late
    // takes nothing from it.
    DWORD sender = 0;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == request) sender = static_cast<DWORD>(message.wParam);
    EXPECT_NE(sender, 0u);
    EXPECT_EQ(ReadForwardedArguments(block.View()), std::vector<std::wstring>{L""});
    std::vector<std::wstring> taken;
    EXPECT_FALSE(TakeForwardedArguments(const_cast<void*>(block.View()), sender, taken));
    EXPECT_EQ(silent.Log().Count(L"JNI_CreateJavaVM"), 0u);
}

// A hand-over event that another program made and signalled before the
// primary started opens nothing: a start before main is still answered
// once main was called.
TEST(SingleInstanceTest, AForeignSignalledHandoverEventOpensNothingEarly) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).RecordArgs().ReturnFirstArgument();
    vm.script.CreateDelay(2000);
    const UniqueHandle foreign(CreateEventW(
        nullptr, TRUE, TRUE, (InstanceObjectName(vm.launcher.ExePath()) + kHandoverEventSuffix).c_str()));
    ASSERT_TRUE(foreign);
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(e2e::WaitUntil([&vm] { return HasRecord(vm, L"SCRIPT"); }));
    std::future<RunResult> second = StartAsync(vm.launcher, L"9");
    const bool answered = second.wait_for(std::chrono::milliseconds(15000)) == std::future_status::ready;
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    EXPECT_TRUE(answered);
    EXPECT_EQ(second.get().exitCode, 9u);
    // The hand-over opens right before main is called, so secondaryMain may
    // start a moment before main does; it must come after the Java thread
    // had the VM and the main class ready, that is after main was looked up.
    const Log log = vm.Log();
    std::optional<Record> mainLookup;
    for (const Record& record : log.All(L"GetStaticMethodID")) {
        if (record.Get(L"name") == L"main") mainLookup = record;
    }
    const std::optional<Record> secondary = CallOf(log, L"secondaryMain");
    ASSERT_TRUE(mainLookup && secondary);
    EXPECT_GT(secondary->Number(L"qpc"), mainLookup->Number(L"qpc"));
    ExpectCleanVm(vm);
}

namespace {

// A program started on its own, not driven: the test decides when it ends.
UniqueHandle StartProgram(const std::wstring& path, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return UniqueHandle();
    }
    CloseHandle(started.hThread);
    return UniqueHandle(started.hProcess);
}

bool FileThere(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A primary of the plain layout only (tests/support/plainpeer), as an older
// copy of the product still running: it answers without a receipt.
class PlainPrimary {
public:
    PlainPrimary(const e2e::LauncherSandbox& launcher, const std::wstring& answer)
        : path_(launcher.Folder() / L"plainpeer.exe") {
        e2e::CopyFileTo(e2e::BinFile(L"plainpeer.exe"), path_);
        process_ = StartProgram(path_, L"primary \"" + InstanceObjectName(launcher.ExePath()) + L"\" " + answer);
    }
    ~PlainPrimary() {
        e2e::WriteTextFile(path_ + L".stop", L"");
        if (process_) WaitForSingleObject(process_.Get(), 10000);
    }
    bool Listening() const { return process_ && e2e::WaitUntil([this] { return FileThere(path_ + L".ready"); }); }
    // The lists it read, one line each, the texts joined by '|'.
    std::wstring Requests() const { return e2e::ReadUtf16File(path_ + L".log"); }

private:
    std::wstring path_;
    UniqueHandle process_;
};

// A launcher whose block a primary of the plain layout holds, answering 42.
class PlainPrimaryTest : public testing::Test {
protected:
    PlainPrimaryTest() {
        ConfigurePrimary(vm);
        vm.script.WriteBeside(vm.vmPath);
    }

    VmScenario vm;
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    const PlainPrimary primary{vm.launcher, L"42"};
};

}  // namespace

// A later start of this launcher meeting a primary of the plain layout (an
// older copy of the product still running while this one is installed): the
// primary's answer also says that it took the request, so the start ends
// with the answer at once instead of waiting for a receipt that never comes.
TEST_F(PlainPrimaryTest, ItsAnswerEndsALaterStart) {
    ASSERT_TRUE(primary.Listening());
    const TimedRun run = RunTraced(vm.launcher, L"x y", trace);
    EXPECT_FALSE(run.result.timedOut);
    EXPECT_EQ(run.result.exitCode, 42u) << ReadBytes(trace);
    EXPECT_LT(run.milliseconds, 4000u);
    EXPECT_EQ(primary.Requests(), L"x|y\n");
    EXPECT_EQ(vm.Log().Count(L"JNI_CreateJavaVM"), 0u);
}

// A writer of the plain layout after one of this launcher's whose area bytes
// were the same (two empty arguments, then none: all zero): the primary
// cleared the words when it read the first request, so the second list is
// read as written, without an argument more.
TEST(SingleInstanceTest, AWriterOfThePlainLayoutAfterThisLaunchersGetsItsOwnList) {
    VmScenario vm;
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).RecordArgs().Return(3);
    std::future<RunResult> primary = StartPrimary(vm);
    ASSERT_TRUE(AwaitMain(vm));
    EXPECT_EQ(RunWith(vm.launcher, L"\"\" \"\"").exitCode, 3u);
    const std::wstring writer = vm.launcher.Folder() / L"plainpeer.exe";
    e2e::CopyFileTo(e2e::BinFile(L"plainpeer.exe"), writer);
    const RunResult plain = e2e::RunProgram(
        writer, L"\"" + writer + L"\" write \"" + InstanceObjectName(vm.launcher.ExePath()) + L"\"", RunOptions());
    EXPECT_EQ(plain.exitCode, 3u);
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    const std::vector<std::vector<std::wstring>> expected = {{L"", L""}, {L""}};
    EXPECT_EQ(SecondaryArguments(vm.Log()), expected);
}

// A later start that gave up on its receipt (the primary's listener held
// here, as by a primary that does not respond for a while) while its thread
// lives on (tests/support/handoverstub): once the primary responds, the
// request is dropped, and a start that wrote its arguments after it gets
// them delivered once, not also for the start that gave up.
struct GaveUpCase {
    const char* name;
    bool laterStart;
};

class GaveUpTest : public testing::TestWithParam<GaveUpCase> {};

TEST_P(GaveUpTest, TheArgumentsOfAStartThatGaveUpAreNeverDelivered) {
    // The console twin as Tool.com is the same instance as the stub as
    // Tool.exe, which runs the launcher's hand-over as a GUI launcher would.
    VmScenario vm(testvm::Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherConsoleExe());
    const std::wstring twin = vm.launcher.Folder() / L"launcher.com";
    e2e::CopyFileTo(e2e::LauncherConsoleExe(), twin);
    e2e::CopyFileTo(e2e::BinFile(L"handoverstub.exe"), vm.launcher.ExePath());
    ConfigurePrimary(vm).SecondaryMain(SecondaryForm::Int).RecordArgs().ReturnFirstArgument();
    vm.script.WriteBeside(vm.vmPath);
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    std::future<RunResult> primary = std::async(std::launch::async, [&] {
        RunOptions options;
        options.timeout = std::chrono::milliseconds(90000);
        options.environment = {{L"TAVO_LAUNCHER_TRACE", trace}};
        return e2e::RunProgram(twin, L"\"" + twin + L"\" first", options);
    });
    ASSERT_TRUE(AwaitMain(vm));
    SharedBlock block(vm.launcher.ExePath());
    ASSERT_TRUE(block.Open());
    const UniqueHandle listener(OpenThread(THREAD_SUSPEND_RESUME, FALSE, block.Word(kListenerThreadWord)));
    ASSERT_TRUE(listener);
    ASSERT_NE(SuspendThread(listener.Get()), static_cast<DWORD>(-1));

    const std::wstring stub = vm.launcher.ExePath();
    const UniqueHandle stubProcess = StartProgram(stub, L"5");
    ASSERT_TRUE(stubProcess);
    const bool gaveUp = e2e::WaitUntil([&] { return FileThere(stub + L".gaveup"); }, 20000);
    std::future<RunResult> later;
    if (GetParam().laterStart && gaveUp) {
        later = std::async(std::launch::async, [&] {
            RunOptions options;
            options.timeout = std::chrono::milliseconds(20000);
            return e2e::RunProgram(twin, L"\"" + twin + L"\" 7", options);
        });
        e2e::WaitUntil([&] { return ReadForwardedArguments(block.View()) == std::vector<std::wstring>{L"7"}; });
    }
    ResumeThread(listener.Get());
    EXPECT_TRUE(gaveUp);
    if (later.valid()) {
        EXPECT_EQ(later.get().exitCode, 7u);
    }
    EXPECT_TRUE(e2e::WaitUntil([&] { return ReadBytes(trace).find(" dropped") != std::string::npos; }))
        << ReadBytes(trace);
    e2e::WriteTextFile(stub + L".stop", L"");
    WaitForSingleObject(stubProcess.Get(), 10000);
    EXPECT_EQ(StopPrimary(vm, primary).exitCode, 0u);
    const std::vector<std::vector<std::wstring>> expected =
        GetParam().laterStart ? std::vector<std::vector<std::wstring>>{{L"7"}} : std::vector<std::vector<std::wstring>>{};
    EXPECT_EQ(SecondaryArguments(vm.Log()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GaveUpTest,
                         testing::Values(GaveUpCase{"Alone", false}, GaveUpCase{"BeforeALaterStart", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later start whose arguments do not fit the shared area ends with -1, and
// the trace says why, with the size they take.
TEST_F(PlainPrimaryTest, ArgumentsThatDoNotFitEndTheStartAndTheTraceSaysWhy) {
    ASSERT_TRUE(primary.Listening());
    const TimedRun run = RunTraced(vm.launcher, std::wstring(519, L'x'), trace);
    EXPECT_EQ(run.result.exitCode, kMinusOne);
    EXPECT_NE(ReadBytes(trace).find("single instance: the arguments take 1042 bytes, the area 1040"), std::string::npos)
        << ReadBytes(trace);
    EXPECT_EQ(primary.Requests(), L"");
}
