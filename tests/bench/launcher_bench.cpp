// Start-up cost of the launcher against the programs that cannot be beaten:
// from just before CreateProcessW to the test VM's JNI_CreateJavaVM record
// and to the first record of main (the log's qpc is one clock for all
// processes), or to the splash picture on screen (the bench watches the
// screen from just after CreateProcessW). Each round runs every program once,
// in a fresh random order; the table gives each row's median and the median
// of its ratios to its floor in the same round: (e) a GUI program that owns
// a message queue, loads the VM library, creates the VM and calls main; (c)
// a GUI program that loads GDI+, decodes the same picture and paints it
// once; or another row.
//
// Usage: launcher_bench [runs]   (default 41); with TAVO_BENCH_SAMPLES set,
// every sample of every row goes to the file it names.
#include "launcher_driver.h"
#include "registry_fixture.h"
#include "splash_fixture.h"
#include "vm_scenario.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr DWORD kRunTimeout = 30000;
constexpr int kWarmUpRuns = 2;

long long Counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Milliseconds(long long ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Timed {
    long long started = 0;  // just before CreateProcessW
    long long ended = 0;    // when the wait for the process returned
    long long painted = 0;  // when the splash showed its picture (watched runs only)
    DWORD exitCode = 0;
};

// The colour at the centre of the splash picture (quadrants.png).
constexpr COLORREF kSplashCentre = RGB(0xF0, 0xE6, 0x8C);

// Polls without pause until a splash window of the process shows the
// picture's centre on screen; 0 when the process ended first.
long long WatchSplashPainted(const PROCESS_INFORMATION& process) {
    HDC screen = GetDC(nullptr);
    long long painted = 0;
    while (!painted && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        for (HWND window = FindWindowExW(nullptr, nullptr, L"SplashScreenWindow", nullptr); window;
             window = FindWindowExW(nullptr, window, L"SplashScreenWindow", nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            RECT rect;
            if (owner != process.dwProcessId || !IsWindowVisible(window) || !GetWindowRect(window, &rect)) continue;
            if (GetPixel(screen, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) == kSplashCentre) {
                painted = Counter();
            }
        }
    }
    ReleaseDC(nullptr, screen);
    return painted;
}

// Starts the program in its folder with its quoted path as the command line
// and waits for its end; nothing when it cannot start or does not end.
std::optional<Timed> RunOnce(const std::wstring& exe, bool watchSplash = false) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    const std::wstring folder = exe.substr(0, exe.rfind(L'\\'));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    Timed timed;
    timed.started = Counter();
    if (!CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    if (watchSplash) timed.painted = WatchSplashPainted(process);
    const bool ended = WaitForSingleObject(process.hProcess, kRunTimeout) == WAIT_OBJECT_0;
    timed.ended = Counter();
    if (!ended) TerminateProcess(process.hProcess, 1);
    GetExitCodeProcess(process.hProcess, &timed.exitCode);
    CloseHandle(process.hProcess);
    if (!ended) return std::nullopt;
    return timed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A primary instance that keeps running, so that each start of its
// executable is a secondary whose int secondaryMain answers 5.
class RunningPrimary {
public:
    RunningPrimary() {
        vm_.Configure(L"", L"Single Instance=yes\r\n");
        vm_.script.StartThread(kPrimaryLife).SecondaryMain(testvm::SecondaryForm::Int).Return(5);
        vm_.script.WriteBeside(vm_.vmPath);
        std::wstring commandLine = L"\"" + vm_.launcher.ExePath() + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(vm_.launcher.ExePath().c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_)) {
            return;
        }
        CloseHandle(process_.hThread);
        for (int i = 0; i < 1000 && !vm_.Log().First(L"ARGS"); ++i) Sleep(10);
    }
    ~RunningPrimary() {
        if (!process_.hProcess) return;
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, kRunTimeout);
        CloseHandle(process_.hProcess);
    }
    RunningPrimary(const RunningPrimary&) = delete;
    RunningPrimary& operator=(const RunningPrimary&) = delete;

    bool Ready() const { return process_.hProcess && vm_.Log().First(L"ARGS"); }
    std::wstring ExePath() const { return vm_.launcher.ExePath(); }

private:
    static constexpr unsigned kPrimaryLife = 3600000;
    e2e::VmScenario vm_;
    PROCESS_INFORMATION process_ = {};
};

// The samples of every row, by name.
using Samples = std::map<std::string, std::vector<double>>;

// A program the bench starts once a round; it adds one sample to each of its
// rows, or prints why it failed and returns false.
using Program = std::function<bool(Samples&)>;

// A printed row: its name, the row it is set against, and the goal. A new
// row is a line here and a program below that adds its samples.
struct Row {
    const char* name;
    const char* floor;  // nullptr: none
    double goal;        // 0: none
};

// The program's end, or the VM's JNI_CreateJavaVM and main records (either
// row may be null), as samples of rows.
bool AddExit(Samples& samples, const char* row, const std::optional<Timed>& run, DWORD exitCode = 0) {
    if (!run || run->exitCode != exitCode) {
        std::fprintf(stderr, "%s: the run failed or ended with another code\n", row);
        return false;
    }
    samples[row].push_back(Milliseconds(run->ended - run->started));
    return true;
}

// The time to the picture on screen in a watched run.
bool AddPainted(Samples& samples, const char* row, const std::optional<Timed>& run) {
    if (!run || run->exitCode != 0 || !run->painted) {
        std::fprintf(stderr, "%s: the run failed, or its picture was not seen\n", row);
        return false;
    }
    samples[row].push_back(Milliseconds(run->painted - run->started));
    return true;
}

bool AddVmRecords(Samples& samples, const char* createRow, const char* mainRow, const std::optional<Timed>& run,
                  const e2e::VmScenario& vm) {
    const testvm::Log log = vm.Log();
    const std::optional<testvm::Record> created = log.First(L"JNI_CreateJavaVM");
    const std::optional<testvm::Record> main = log.First(L"ARGS");
    if (!run || run->exitCode != 0 || !created || !main) {
        std::fprintf(stderr, "%s: the run failed or its VM logged no JNI_CreateJavaVM or no main\n",
                     createRow ? createRow : mainRow);
        return false;
    }
    if (createRow) samples[createRow].push_back(Milliseconds(created->Number(L"qpc") - run->started));
    if (mainRow) samples[mainRow].push_back(Milliseconds(main->Number(L"qpc") - run->started));
    return true;
}

// Runs exe with the variables set for this run only.
std::optional<Timed> RunWith(const std::wstring& exe, const std::vector<std::pair<const wchar_t*, std::wstring>>& variables,
                             bool watchSplash = false) {
    for (const auto& [name, value] : variables) SetEnvironmentVariableW(name, value.c_str());
    const std::optional<Timed> run = RunOnce(exe, watchSplash);
    for (const auto& [name, value] : variables) SetEnvironmentVariableW(name, nullptr);
    return run;
}

std::optional<Timed> RunLogged(const e2e::VmScenario& vm, const std::wstring& exe,
                               const std::vector<std::pair<const wchar_t*, std::wstring>>& variables = {},
                               bool watchSplash = false) {
    DeleteFileW(testvm::LogPath(vm.vmPath).c_str());
    return RunWith(exe, variables, watchSplash);
}

const Row kRows[] = {
    {"minimal GUI program, start to exit", nullptr, 0},
    {"minimal GUI program with message queue, to exit", nullptr, 0},
    {"(e) floor: VM library, VM, main; to JNI_CreateJavaVM", nullptr, 0},
    {"(e) floor: VM library, VM, main; to main", "minimal GUI program with message queue, to exit", 0},
    {"(e) with VM and main on a thread of their own; to main", "(e) floor: VM library, VM, main; to main", 0},
    {"(c) floor: GDI+, decode, paint once; to painted", "minimal GUI program with message queue, to exit", 0},
    {"(c) with the input method off for its thread", "(c) floor: GDI+, decode, paint once; to painted", 0},
    {"launcher, start to JNI_CreateJavaVM", "(e) floor: VM library, VM, main; to JNI_CreateJavaVM", 0},
    {"launcher, start to main", "(e) floor: VM library, VM, main; to main", 1.05},
    {"the same, against (e) on a thread of its own", "(e) with VM and main on a thread of their own; to main", 0},
    {"launcher with splash, start to painted", "(c) floor: GDI+, decode, paint once; to painted", 1.10},
    {"the same, against (c) with the input method off", "(c) with the input method off for its thread", 0},
    {"launcher with splash, start to JNI_CreateJavaVM", "launcher, start to JNI_CreateJavaVM", 1.10},
    {"launcher with the start trace, to main", "launcher, start to main", 0},
    {"runtime from the registry, to main", "launcher, start to main", 0},
    {"same, Search Modern Runtimes, to main", "runtime from the registry, to main", 0},
    {"(e) floor after walking 1 000 version subkeys, to main", "(e) floor: VM library, VM, main; to main", 0},
    {"1 000 registered version subkeys, start to main", "(e) floor after walking 1 000 version subkeys, to main",
     1.2},
    {"secondary start to exit with the answer", "launcher, start to main", 0},
    {"settings file of 50 000 lines without '=', to main", "launcher, start to main", 0},
    {"the same lines with '=', to main", "launcher, start to main", 0},
};

// A row against its floor: the median of the ratios of the two programs'
// samples of each round. A round's programs run close together, while the
// machine's speed may drift by a factor between rounds far apart.
double RatioToFloor(const std::vector<double>& row, const std::vector<double>& floor) {
    std::vector<double> ratios;
    for (size_t round = 0; round < row.size() && round < floor.size(); ++round) ratios.push_back(row[round] / floor[round]);
    return Median(ratios);
}

void PrintTable(const Samples& samples) {
    std::printf("%-56s %9s  %-7s %-7s %s\n", "", "median ms", "/ floor", "goal", "floor");
    for (const Row& row : kRows) {
        const auto found = samples.find(row.name);
        if (found == samples.end() || found->second.empty()) continue;
        const double median = Median(found->second);
        std::printf("%-56s %9.1f", row.name, median);
        const auto floor = row.floor ? samples.find(row.floor) : samples.end();
        if (floor != samples.end() && !floor->second.empty()) {
            char goal[16] = "";
            if (row.goal > 0) std::snprintf(goal, sizeof goal, "<= %.2f", row.goal);
            std::printf("  %-7.2f %-7s %s", RatioToFloor(found->second, floor->second), goal, row.floor);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 41;
    if (runs < 1) {
        std::fprintf(stderr, "usage: launcher_bench [runs]\n");
        return 2;
    }
    // The launcher with the test VM as its runtime, main doing nothing but
    // logging its arguments; the minimal programs and the floors beside it.
    e2e::VmScenario vm;
    vm.Configure();
    vm.script.WriteBeside(vm.vmPath);
    const auto besideLauncher = [&](const wchar_t* name) {
        const std::wstring path = vm.launcher.Folder() / name;
        e2e::CopyFileTo(e2e::BinFile(name), path);
        return path;
    };
    const std::wstring minimalExe = besideLauncher(L"minimal_gui.exe");
    const std::wstring queueExe = besideLauncher(L"minimal_gui_queue.exe");
    const std::wstring floorVmExe = besideLauncher(L"floor_vm.exe");
    const std::wstring floorSplashExe = besideLauncher(L"floor_splash.exe");
    const std::wstring picture = e2e::PictureFixture(L"quadrants.png");

    const RunningPrimary primary;
    if (!primary.Ready()) {
        std::fprintf(stderr, "the primary instance did not come up\n");
        return 1;
    }
    // The same with the fixture picture as splash, in a folder of its own;
    // its VM takes as long to be created as a small real runtime, so that
    // the picture comes up while it is created.
    e2e::VmScenario splashVm;
    splashVm.launcher.WriteIni(splashVm.IniText() + e2e::DisplaySection(picture));
    splashVm.script.CreateDelay(e2e::kRuntimeCreation);
    splashVm.script.WriteBeside(splashVm.vmPath);

    // Launchers without "JRE Path" whose runtime is registered under the JRE
    // key: launcher.exe, and modern.exe with "Search Modern Runtimes"; they
    // read only JRE keys, so the 1 000 JDK subkeys below are not theirs.
    e2e::VmScenario registryVm;
    const auto withoutJrePath = [](const e2e::VmScenario& scenario, const std::wstring& runtimeLines) {
        std::wstring ini = scenario.IniText(runtimeLines);
        const size_t jrePath = ini.find(L"JRE Path=");
        return ini.erase(jrePath, ini.find(L"\r\n", jrePath) + 2 - jrePath);
    };
    registryVm.launcher.WriteIni(withoutJrePath(registryVm, L"JVM Source=only_JRE\r\n"));
    const std::wstring modernExe = registryVm.launcher.Folder() / L"modern.exe";
    e2e::CopyFileTo(registryVm.launcher.ExePath(), modernExe);
    registryVm.launcher.WriteFile(L"modern.ini",
                                  withoutJrePath(registryVm, L"JVM Source=only_JRE\r\nSearch Modern Runtimes=Yes\r\n"));
    registryVm.script.WriteBeside(registryVm.vmPath);
    e2e::RegistryFixture registry;
    registry.AddRuntime(L"Software\\JavaSoft\\JRE\\", L"99.0.1", registryVm.launcher.Folder() / L"jre");

    // 1 000 version subkeys under the JDK key, one of them a runtime; the
    // others name folders that are not there.
    const std::wstring jdkKey = L"Software\\JavaSoft\\Java Development Kit\\";
    e2e::VmScenario thousandVm;
    thousandVm.launcher.WriteIni(withoutJrePath(thousandVm, L"JVM Source=only_JDK\r\n"));
    thousandVm.script.WriteBeside(thousandVm.vmPath);
    for (int i = 0; i < 999; ++i) {
        registry.AddRuntime(jdkKey, L"1.8.0_" + std::to_wstring(i), thousandVm.launcher.Folder() / (L"none\\" + std::to_wstring(i)));
    }
    // A JDK key's runtime is the jre folder below its JavaHome.
    registry.AddRuntime(jdkKey, L"99.0.2", thousandVm.launcher.Folder().Path());
    const std::wstring traceFile = vm.launcher.Folder() / L"trace.log";

    // A large settings file: 50 000 more lines in [Application], each read
    // for every key of the section; without '=' and with it.
    e2e::VmScenario bareLinesVm, pairLinesVm;
    for (e2e::VmScenario* scenario : {&bareLinesVm, &pairLinesVm}) {
        std::wstring lines;
        for (int i = 0; i < 50000; ++i) {
            lines.append(L"Note ").append(std::to_wstring(i)).append(scenario == &pairLinesVm ? L"=value" : L"") +=
                L"\r\n";
        }
        scenario->Configure(L"", lines);
        scenario->script.WriteBeside(scenario->vmPath);
    }

    const std::vector<Program> programs = {
        {[&](Samples& s) { return AddExit(s, kRows[0].name, RunOnce(minimalExe)); }},
        {[&](Samples& s) { return AddExit(s, kRows[1].name, RunOnce(queueExe)); }},
        {[&](Samples& s) {
            return AddVmRecords(s, kRows[2].name, kRows[3].name, RunLogged(vm, floorVmExe, {{L"TAVO_FLOOR_VM", vm.vmPath}}), vm);
        }},
        {[&](Samples& s) {
            return AddPainted(s, kRows[5].name, RunWith(floorSplashExe, {{L"TAVO_FLOOR_PICTURE", picture}}, true));
        }},
        {[&](Samples& s) {
            return AddPainted(
                s, kRows[6].name,
                RunWith(floorSplashExe, {{L"TAVO_FLOOR_PICTURE", picture}, {L"TAVO_FLOOR_NO_IME", L"1"}}, true));
        }},
        {[&](Samples& s) {
            return AddVmRecords(s, nullptr, kRows[4].name,
                                RunLogged(vm, floorVmExe, {{L"TAVO_FLOOR_VM", vm.vmPath}, {L"TAVO_FLOOR_THREAD", L"1"}}), vm);
        }},
        {[&](Samples& s) {
            if (!AddVmRecords(s, kRows[7].name, kRows[8].name, RunLogged(vm, vm.launcher.ExePath()), vm)) return false;
            s[kRows[9].name].push_back(s[kRows[8].name].back());
            return true;
        }},
        {[&](Samples& s) {
            if (!AddPainted(s, kRows[10].name, RunLogged(splashVm, splashVm.launcher.ExePath(), {}, true))) return false;
            s[kRows[11].name].push_back(s[kRows[10].name].back());
            return true;
        }},
        // The VM's start in a run that nobody watches: the watch's polling
        // of windows and pixels, without pause, slows the wine server, and
        // so every process, while the launcher without a splash runs alone.
        {[&](Samples& s) {
            return AddVmRecords(s, kRows[12].name, nullptr, RunLogged(splashVm, splashVm.launcher.ExePath()), splashVm);
        }},
        {[&](Samples& s) {
            DeleteFileW(traceFile.c_str());
            return AddVmRecords(s, nullptr, kRows[13].name,
                                RunLogged(vm, vm.launcher.ExePath(), {{L"TAVO_LAUNCHER_TRACE", traceFile}}), vm);
        }},
        {[&](Samples& s) {
            return AddVmRecords(s, nullptr, kRows[14].name, RunLogged(registryVm, registryVm.launcher.ExePath()), registryVm);
        }},
        {[&](Samples& s) { return AddVmRecords(s, nullptr, kRows[15].name, RunLogged(registryVm, modernExe), registryVm); }},
        {[&](Samples& s) {
            return AddVmRecords(s, nullptr, kRows[16].name,
                                RunLogged(vm, floorVmExe, {{L"TAVO_FLOOR_VM", vm.vmPath}, {L"TAVO_FLOOR_WALK", jdkKey}}), vm);
        }},
        {[&](Samples& s) {
            return AddVmRecords(s, nullptr, kRows[17].name, RunLogged(thousandVm, thousandVm.launcher.ExePath()), thousandVm);
        }},
        {[&](Samples& s) { return AddExit(s, kRows[18].name, RunOnce(primary.ExePath()), 5); }},
        {[&](Samples& s) {
            return AddVmRecords(s, nullptr, kRows[19].name, RunLogged(bareLinesVm, bareLinesVm.launcher.ExePath()),
                                bareLinesVm);
        }},
        {[&](Samples& s) {
            return AddVmRecords(s, nullptr, kRows[20].name, RunLogged(pairLinesVm, pairLinesVm.launcher.ExePath()),
                                pairLinesVm);
        }},
    };

    std::mt19937 random(static_cast<unsigned>(Counter()));
    std::vector<size_t> order(programs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    Samples samples;
    for (int round = 0; round < kWarmUpRuns + runs; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        Samples warmUp;
        for (const size_t which : order) {
            if (!programs[which](round < kWarmUpRuns ? warmUp : samples)) return 1;
        }
    }
    std::printf("%d rounds under the test VM, each in a fresh random order, after %d warm-up rounds\n\n", runs,
                kWarmUpRuns);
    PrintTable(samples);
    // Every sample, in round order, for a closer look at a row.
    if (const char* path = std::getenv("TAVO_BENCH_SAMPLES")) {
        if (FILE* file = std::fopen(path, "w")) {
            for (const auto& [row, values] : samples) {
                std::fprintf(file, "%s", row.c_str());
                for (const double value : values) std::fprintf(file, "\t%.1f", value);
                std::fprintf(file, "\n");
            }
            std::fclose(file);
        }
    }
    return 0;
}
