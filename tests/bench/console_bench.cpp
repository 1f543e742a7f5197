// Start-up cost of the console twin: from just before CreateProcessW to the
// test VM's first record of main and to the process's end, side by side with
// the start-to-exit time of a minimal console program built the same way,
// and the GUI launcher to main in the same runs.
// Both run as a shell runs them: in the bench's console, with its standard
// handles. Runs alternate; the table gives medians and their ratio to the
// minimal program.
//
// Usage: console_bench [runs]   (default 31)
#include "launcher_driver.h"
#include "vm_scenario.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr DWORD kRunTimeout = 30000;
constexpr int kWarmUpRuns = 2;

double MillisecondsOf(long long ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Start (just before CreateProcessW) to the end of the process, in
// counter ticks; nothing when it failed or did not end with 0.
std::optional<std::pair<long long, long long>> RunToExit(const std::wstring& exe) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const long long started = e2e::Now();
    if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    const bool ended = WaitForSingleObject(process.hProcess, kRunTimeout) == WAIT_OBJECT_0;
    const long long end = e2e::Now();
    DWORD exitCode = 1;
    if (!ended) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    if (!ended || exitCode != 0) return std::nullopt;
    return std::make_pair(started, end);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Samples {
    std::vector<double> minimalExit, twinMain, twinExit, guiMain;
};

// A start of the scenario's launcher: start to exit, and start to main.
std::optional<std::pair<double, double>> LauncherOnce(const e2e::VmScenario& vm) {
    DeleteFileW(testvm::LogPath(vm.vmPath).c_str());
    const auto run = RunToExit(vm.launcher.ExePath());
    const std::optional<testvm::Record> main = run ? vm.Log().First(L"ARGS") : std::nullopt;
    if (!main) return std::nullopt;
    return std::make_pair(MillisecondsOf(run->second - run->first), MillisecondsOf(main->Number(L"qpc") - run->first));
}

bool MeasureOnce(const std::wstring& minimalExe, const e2e::VmScenario& twinVm, const e2e::VmScenario& guiVm,
                 Samples* samples) {
    const auto minimal = RunToExit(minimalExe);
    const auto twin = LauncherOnce(twinVm);
    const auto gui = LauncherOnce(guiVm);
    if (!minimal || !twin || !gui) {
        std::fprintf(stderr, "a run failed, or a launcher did not reach main\n");
        return false;
    }
    if (samples) {
        samples->minimalExit.push_back(MillisecondsOf(minimal->second - minimal->first));
        samples->twinExit.push_back(twin->first);
        samples->twinMain.push_back(twin->second);
        samples->guiMain.push_back(gui->second);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 31;
    if (runs < 1) {
        std::fprintf(stderr, "usage: console_bench [runs]\n");
        return 2;
    }
    e2e::VmScenario vm{testvm::Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherConsoleExe()};
    e2e::VmScenario guiVm;
    for (const e2e::VmScenario* each : {&vm, &guiVm}) {
        each->Configure();
        each->script.WriteBeside(each->vmPath);
    }
    const std::wstring minimalExe = vm.launcher.Folder() / L"minimal_console.exe";
    e2e::CopyFileTo(e2e::BinFile(L"minimal_console.exe"), minimalExe);

    for (int i = 0; i < kWarmUpRuns; ++i) {
        if (!MeasureOnce(minimalExe, vm, guiVm, nullptr)) return 1;
    }
    Samples samples;
    for (int i = 0; i < runs; ++i) {
        if (!MeasureOnce(minimalExe, vm, guiVm, &samples)) return 1;
    }
    std::printf("%d interleaved runs of the console twin under the test VM, after %d warm-up runs\n\n", runs,
                kWarmUpRuns);
    const double bare = Median(samples.minimalExit);
    const struct {
        const char* what;
        const std::vector<double>& values;
    } rows[] = {{"minimal console program, start to exit", samples.minimalExit},
                {"console twin, start to main", samples.twinMain},
                {"console twin, start to exit", samples.twinExit},
                {"GUI launcher, start to main", samples.guiMain}};
    std::printf("%-48s %10s %8s\n", "", "median ms", "/ bare");
    for (const auto& row : rows) {
        const double median = Median(row.values);
        std::printf("%-48s %10.1f %8.2f\n", row.what, median, median / bare);
    }
    return 0;
}
