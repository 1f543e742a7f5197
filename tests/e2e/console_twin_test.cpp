// The console twin as a script and a shell use it: its standard handles are
// the application's, its exit code is the application's, every message goes
// to standard error as one line instead of a box, no window of its own
// appears, the trace can go to standard error, Tool.com shares Tool.ini and
// the instance with Tool.exe, and Ctrl+C reaches the VM's own handler.
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <future>
#include <regex>
#include <string>
#include <vector>

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::VmScenario;
using testvm::Variant;

constexpr DWORD kFailed = 0xFFFFFFFFu;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    std::string out(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                            nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0],
                        static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

// The lines of a byte stream, each without its CR LF; a last line without
// one counts too.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool HasLine(const std::string& bytes, const std::string& line) {
    for (const std::string& each : Lines(bytes))
        if (each == line) return true;
    return false;
}

RunOptions Piped(const std::string& input = "") {
    RunOptions options;
    options.pipes = true;
    options.standardInput = input;
    return options;
}

// Nothing of the launcher's own on the screen: no box, no dialog, and no
// top-level window at all, shown or hidden.
void ExpectNoWindow(const RunResult& result) {
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_TRUE(result.windows.empty()) << result.windows.size() << " top-level windows";
}

class ConsoleTwinTest : public testing::Test {
protected:
    VmScenario vm{Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherConsoleExe()};
};

TEST_F(ConsoleTwinTest, StandardStreamsAreTheApplicationsInUtf8ThroughPipes) {
    vm.Configure();
    vm.script.Out(L"Gr\u00fc\u00dfe aus main \u20ac").Err(L"Warnung: \u00e4\u00f6\u00fc").ReadInputLine().Exit(7);
    const RunResult result = vm.Run(Piped(Utf8(L"Eingabe \u00df\u00e9\r\nzweite Zeile\r\n")));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 7u);
    EXPECT_EQ(result.standardOutput, Utf8(L"Gr\u00fc\u00dfe aus main \u20ac\r\n"));
    EXPECT_EQ(result.standardError, Utf8(L"Warnung: \u00e4\u00f6\u00fc\r\n"));
    const testvm::Log log = vm.Log();
    ASSERT_TRUE(log.First(L"IN")) << "main read nothing";
    EXPECT_EQ(log.First(L"IN")->Get(L"text"), L"Eingabe \u00df\u00e9");
    EXPECT_EQ(log.First(L"IN")->Get(L"eof"), L"false");
    ExpectNoWindow(result);
    ExpectCleanVm(vm);
}

// How main ends decides the exit code, as with java.exe; an uncaught
// exception is printed by the VM and gives 1, with no report, even when the
// settings ask for one.
TEST_F(ConsoleTwinTest, ExitCodeIsTheApplicationsAndAnUncaughtExceptionGivesOne) {
    const struct {
        const char* name;
        std::function<void(testvm::Script&)> end;
        DWORD exitCode;
        std::string errorLine;  // a line standard error must hold
    } cases[] = {
        {"main returns", [](testvm::Script&) {}, 0, ""},
        {"System.exit(7)", [](testvm::Script& s) { s.Exit(7); }, 7, ""},
        {"System.exit(-3)", [](testvm::Script& s) { s.Exit(-3); }, static_cast<DWORD>(-3), ""},
        {"uncaught exception",
         [](testvm::Script& s) { s.Throw(L"java/lang/IllegalStateException", std::wstring(L"kaputt \u00fc"), {}); },
         1, Utf8(L"Exception in thread \"main\" java.lang.IllegalStateException: kaputt \u00fc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VmScenario each{Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherConsoleExe()};
        each.Configure(L"", L"Failure Check=yes\r\n");
        c.end(each.script);
        const RunResult result = each.Run(Piped());
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, c.exitCode);
        if (!c.errorLine.empty()) {
            EXPECT_TRUE(HasLine(result.standardError, c.errorLine)) << result.standardError;
        } else {
            EXPECT_EQ(result.standardError, "");
        }
        ExpectNoWindow(result);
        ExpectCleanVm(each);
    }
}

// Every failure the GUI launcher shows in a box: the same text, formatted
// the same way, as one line on standard error; the start then ends as after
// the box.
TEST(ConsoleTwinMessageTest, EveryMessageGoesToStandardErrorAsOneLine) {
    const std::wstring message203 =
        e2e::LauncherMessage(kMsgJniError);  // "JNI Fehler: %s\nReason: %s.\n"
    ASSERT_FALSE(message203.empty());
    const struct {
        const char* name;
        std::function<void(VmScenario&)> setUp;
        std::function<std::wstring(const VmScenario&)> line;
    } cases[] = {
        {"no settings file", [](VmScenario&) {},
         [](const VmScenario&) { return e2e::LauncherMessage(kMsgNoMainClass); }},
        {"missing main class", [](VmScenario& vm) { vm.launcher.WriteIni(vm.Settings(L"com.example.Missing")); },
         [](const VmScenario&) { return L"Konnte die Main class com.example.Missing nicht finden."; }},
        {"VM creation failure",
         [](VmScenario& vm) {
             vm.Configure();
             vm.script.CreateResult(-4);
         },
         [](const VmScenario&) {
             return L"JNI Fehler: konnte die Java VM nicht erzeugen Reason: nicht gen\u00fcgend Arbeitsspeicher.";
         }},
        {"runtime not found",
         [](VmScenario& vm) {
             vm.launcher.WriteIni(e2e::Ini()
                                      .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                      .Set(e2e::kRuntimeSection, L"Minimum Version", L"1.8")
                                      .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar"));
         },
         [](const VmScenario& vm) {
             return L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren Sie "
                    L"eine JRE (minimum Version 1.8) von: https://www.java.com/download/ Ist eine JRE installiert, "
                    L"tragen Sie ihren Ordner als \"JRE Path\" im Abschnitt [Java Runtime Environment] der Datei " +
                    vm.launcher.IniPath() + L" ein.";
         }},
        {"runtime not found, Download URL",
         [](VmScenario& vm) {
             vm.launcher.WriteIni(e2e::Ini()
                                      .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                      .Set(e2e::kRuntimeSection, L"Download URL", L"https://example.com/java")
                                      .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar"));
         },
         [](const VmScenario& vm) {
             return L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren Sie "
                    L"eine JRE (neueste Version) von: https://example.com/java Ist eine JRE installiert, "
                    L"tragen Sie ihren Ordner als \"JRE Path\" im Abschnitt [Java Runtime Environment] der Datei " +
                    vm.launcher.IniPath() + L" ein.";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VmScenario vm{Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherConsoleExe()};
        c.setUp(vm);
        const RunResult result = vm.Run(Piped());
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, kFailed);
        EXPECT_EQ(result.standardOutput, "");
        // The launcher's line, whole, with CR LF; the VM may print its own
        // lines around it (the exception of a missing class).
        const std::string expected = Utf8(c.line(vm)) + "\r\n";
        EXPECT_NE(result.standardError.find(expected), std::string::npos) << result.standardError;
        EXPECT_TRUE(HasLine(result.standardError, Utf8(c.line(vm)))) << result.standardError;
        ExpectNoWindow(result);
        // The runtime-not-found start writes no "JRE Path" of its own.
        if (std::string(c.name).rfind("runtime not found", 0) == 0) {
            wchar_t value[MAX_PATH] = {};
            GetPrivateProfileStringW(L"Java Runtime Environment", L"JRE Path", L"", value, MAX_PATH,
                                     vm.launcher.IniPath().c_str());
            EXPECT_STREQ(value, L"");
        }
    }
}

// The trace on standard error: the same lines as in a file, secrets masked,
// and the application's own error output in between.
TEST_F(ConsoleTwinTest, TraceGoesToStandardErrorWithDash) {
    vm.Configure(L"Virtual Machine Parameters=-Xmx64m -Ddb.Password=hunter2\r\n");
    vm.script.Err(L"aus main");
    RunOptions options = Piped();
    options.environment = {{L"TAVO_LAUNCHER_TRACE", L"-"}};
    const RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.standardOutput, "");
    ExpectNoWindow(result);

    const std::wstring file = vm.launcher.Folder() / L"trace.log";
    options.environment = {{L"TAVO_LAUNCHER_TRACE", file}};
    const RunResult traced = vm.Run(options);
    EXPECT_EQ(traced.exitCode, 0u);
    EXPECT_EQ(traced.standardError, "aus main\r\n");

    // Lines without their time and process: the same in both.
    const std::regex form("[0-9]+ ms \\[[0-9]+\\] (.*)");
    const auto texts = [&form](const std::string& bytes) {
        std::vector<std::string> out;
        for (const std::string& line : Lines(bytes)) {
            std::smatch match;
            if (std::regex_match(line, match, form)) out.push_back(match[1]);
        }
        return out;
    };
    const std::vector<std::string> onError = texts(result.standardError);
    std::vector<std::string> inFile = texts(e2e::ReadBinaryFile(file));
    ASSERT_FALSE(onError.empty()) << result.standardError;
    EXPECT_EQ(onError, inFile);
    EXPECT_TRUE(HasLine(result.standardError, "aus main")) << result.standardError;
    EXPECT_EQ(result.standardError.find("hunter2"), std::string::npos);
    EXPECT_NE(result.standardError.find("VM option \"-Ddb.Password=***\""), std::string::npos);
    EXPECT_EQ(onError.back(), "exit code 0");
    EXPECT_EQ(onError.front().rfind("executable \"", 0), 0u) << onError.front();
}

// The GUI launcher has no standard error: "-" traces nothing, and no file
// of that name appears.
TEST(GuiTraceTest, DashTracesNothing) {
    VmScenario vm;
    vm.Configure();
    RunOptions options = Piped();
    options.environment = {{L"TAVO_LAUNCHER_TRACE", L"-"}};
    const RunResult result = vm.Run(options);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.standardError, "");
    EXPECT_FALSE(e2e::FileExists(vm.launcher.Folder() / L"-"));
    ASSERT_TRUE(vm.Log().First(L"ARGS"));
}

// Tool.com (the console twin) and Tool.exe (the GUI launcher) in one folder:
// both read Tool.ini and the per-user Tool.ini (which names the runtime
// here), and they are one application for the single instance.
TEST(ConsoleTwinSharedNameTest, ToolComAndToolExeShareToolIniAndTheInstance) {
    e2e::LauncherSandbox com(L"Tool", e2e::LauncherConsoleExe(), L"com");
    const std::wstring exe = com.Folder() / L"Tool.exe";
    e2e::CopyFileTo(e2e::LauncherExe(), exe);
    const std::wstring vmPath = com.Folder() / L"jre\\bin\\client\\jvm.dll";
    testvm::CopyVm(Variant::Full, vmPath);
    com.WriteIni(e2e::Ini()
                     .Set(e2e::kProductSection, L"Product Name", L"Tavo Test")
                     .Set(e2e::kProductSection, L"Product Code", L"Twin1")
                     .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                     .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar")
                     .Set(e2e::kApplicationSection, L"Single Instance", L"yes"));
    const e2e::TempFolder appData;
    e2e::WriteTextFile(appData / L"Tavo Test\\Twin1\\Tool.ini",
                       e2e::Ini().Set(e2e::kRuntimeSection, L"JRE Path", com.Folder() / L"jre"));
    EXPECT_EQ(com.IniPath(), com.Folder() / L"Tool.ini");
    testvm::Script script;
    script.Class(L"com/example/App").Main().RecordArgs().Out(L"main").SleepUntilFile(L"stop");
    script.SecondaryMain(testvm::SecondaryForm::Int).RecordArgs().ReturnFirstArgument();
    script.WriteBeside(vmPath);
    testvm::WriteJar(com.Folder() / L"app.jar", script.ClassNames());

    // The GUI launcher is the primary; the console start hands its arguments
    // over and ends with the answer.
    std::future<RunResult> primary = std::async(std::launch::async, [&] {
        RunOptions options;
        options.timeout = std::chrono::milliseconds(60000);
        options.environment = {{L"APPDATA", appData.Path()}};
        return e2e::RunProgram(exe, L"\"" + exe + L"\" gui", options);
    });
    bool mainRan = false;
    for (int i = 0; i < 1000 && !mainRan; ++i, Sleep(10)) mainRan = testvm::ReadLogBeside(vmPath).First(L"ARGS").has_value();
    ASSERT_TRUE(mainRan);
    RunOptions options = Piped();
    options.environment = {{L"APPDATA", appData.Path()}};
    options.arguments = L"23";
    const RunResult secondary = com.Run(options);
    EXPECT_EQ(secondary.exitCode, 23u);
    ExpectNoWindow(secondary);
    e2e::WriteTextFile(com.Folder() / L"jre\\bin\\client\\stop", L"");
    EXPECT_EQ(primary.get().exitCode, 0u);

    // Alone, the console start reads Tool.ini too and runs main itself.
    options.arguments.clear();
    const RunResult alone = com.Run(options);
    e2e::WriteTextFile(com.Folder() / L"jre\\bin\\client\\stop", L"");
    EXPECT_EQ(alone.exitCode, 0u);
    EXPECT_EQ(alone.standardOutput, "main\r\n");

    const testvm::Log log = testvm::ReadLogBeside(vmPath);
    std::vector<std::wstring> calls;
    for (const testvm::Record& args : log.All(L"ARGS"))
        calls.push_back(args.Get(L"method") + L" " + args.Get(L"arg0"));
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"main gui", L"secondaryMain 23", L"main "}));
    EXPECT_EQ(log.Count(L"JNI_CreateJavaVM"), 2u);
}

// The x86 console twin hands a 64-bit runtime to its console pair: the
// pair's output reaches the parent through the same handles, and the twin
// waits for it and ends with its code.
TEST(ConsoleTwinPairTest, TheConsolePairTakesTheHandlesAndItsCodeComesBack) {
    VmScenario vm{Variant::Full, L"bin\\client\\jvm.dll", e2e::LauncherConsoleExe(), testpaths::kTwinBinDir};
    const std::wstring twin = vm.launcher.Folder() / L"launcher64c.exe";
    e2e::CopyFileTo(e2e::Launcher64ConsoleExe(), twin);
    const std::wstring applicationLines = L"Pair Product=" + twin + L"\r\n";
    vm.Configure(L"", applicationLines);
    e2e::WriteTextFile(vm.launcher.Folder() / L"launcher64c.ini", vm.IniText(L"", applicationLines));
    vm.script.Out(L"vom Paar \u00e4").ReadInputLine().Exit(9);
    const RunResult result = vm.Run(Piped("hallo\r\n"));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 9u);
    EXPECT_EQ(result.standardOutput, Utf8(L"vom Paar \u00e4\r\n"));
    const testvm::Log log = vm.Log();
    ASSERT_TRUE(log.First(L"IN"));
    EXPECT_EQ(log.First(L"IN")->Get(L"text"), L"hallo");
    EXPECT_EQ(log.Count(L"JNI_CreateJavaVM"), 1u);
    ExpectNoWindow(result);
    ExpectCleanVm(vm);
}

// Tool.com and Tool.exe share Tool.ini and its one "Pair Product": each
// starts the pair of its own kind when the product ships it (Tool64.com for
// the console twin, so that the shell still sees the output, Tool64.exe for
// the GUI launcher), else the pair as written. The pairs here are probes that
// record their start and end with a code of their own.
struct OwnKindPairCase {
    const char* name;
    const wchar_t* started;               // Tool.com or Tool.exe
    const wchar_t* pairProduct;           // as written in Tool.ini
    std::vector<const wchar_t*> pairs;    // the pair files the product ships
    const wchar_t* expected;              // the pair that is started
};

class OwnKindPairTest : public testing::TestWithParam<OwnKindPairCase> {};

TEST_P(OwnKindPairTest, EachKindStartsThePairOfItsKindWhenThereIsOne) {
    const OwnKindPairCase& c = GetParam();
    e2e::LauncherSandbox com(L"Tool", e2e::LauncherConsoleExe(), L"com");
    const std::wstring exe = com.Folder() / L"Tool.exe";
    e2e::CopyFileTo(e2e::LauncherExe(), exe);
    // A 64-bit VM library, which the x86 launchers hand to their pair.
    e2e::CopyFileTo(e2e::Launcher64Exe(), com.Folder() / L"jre64\\bin\\client\\jvm.dll");
    com.WriteIni(e2e::Ini()
                     .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                     .Set(e2e::kRuntimeSection, L"JRE Path", com.Folder() / L"jre64")
                     .Set(e2e::kApplicationSection, L"Pair Product", c.pairProduct)
                     .Set(e2e::kApplicationSection, L"Pair Return Code", L"Yes"));
    DWORD code = 60;
    std::map<std::wstring, DWORD> codes;
    for (const wchar_t* pair : c.pairs) {
        e2e::CopyFileTo(e2e::TwinBinFile(L"pairprobe.exe"), com.Folder() / pair);
        codes[pair] = ++code;
        com.WriteFile(std::wstring(pair) + L".code", std::to_wstring(code));
    }
    const std::wstring program = com.Folder() / c.started;
    const RunResult result = e2e::RunProgram(program, L"\"" + program + L"\" one", RunOptions());
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());
    EXPECT_EQ(result.exitCode, codes[c.expected]);
    for (const wchar_t* pair : c.pairs) {
        const std::wstring commandLine = e2e::ReadUtf16File(com.Folder() / (std::wstring(pair) + L".log"));
        EXPECT_EQ(commandLine, pair == std::wstring(c.expected) ? L"\"" + program + L"\" one" : L"")
            << testing::PrintToString(std::wstring(pair));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OwnKindPairTest,
    testing::Values(
        // Both kinds and both pairs: whichever the settings name.
        OwnKindPairCase{"ConsoleNamingGuiPair", L"Tool.com", L"Tool64.exe", {L"Tool64.com", L"Tool64.exe"},
                        L"Tool64.com"},
        OwnKindPairCase{"GuiNamingGuiPair", L"Tool.exe", L"Tool64.exe", {L"Tool64.com", L"Tool64.exe"}, L"Tool64.exe"},
        OwnKindPairCase{"GuiNamingConsolePair", L"Tool.exe", L"Tool64.com", {L"Tool64.com", L"Tool64.exe"},
                        L"Tool64.exe"},
        OwnKindPairCase{"ConsoleNamingConsolePair", L"Tool.com", L"Tool64.com", {L"Tool64.com", L"Tool64.exe"},
                        L"Tool64.com"},
        // One kind of pair only: the pair as written.
        OwnKindPairCase{"ConsoleWithTheGuiPairOnly", L"Tool.com", L"Tool64.exe", {L"Tool64.exe"}, L"Tool64.exe"},
        OwnKindPairCase{"GuiWithTheConsolePairOnly", L"Tool.exe", L"Tool64.com", {L"Tool64.com"}, L"Tool64.com"},
        OwnKindPairCase{"GuiWithItsPairOnly", L"Tool.exe", L"Tool64.exe", {L"Tool64.exe"}, L"Tool64.exe"},
        OwnKindPairCase{"ConsoleWithItsPairOnly", L"Tool.com", L"Tool64.com", {L"Tool64.com"}, L"Tool64.com"}),
    [](const auto& info) { return std::string(info.param.name); });

// A console of the test's own that programs it starts can share. Under Wine
// a test started without a terminal has a console that does not answer; a
// new one does.
bool ShareableConsole() {
    if (GetConsoleCP() != 0) return true;
    FreeConsole();
    return AllocConsole() != FALSE;
}

// The text of the console's screen buffer from the row given to the
// cursor's, whole rows joined, so that a line the console wrapped reads as
// written.
std::wstring ConsoleTextFrom(HANDLE output, SHORT firstRow) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output, &info)) return {};
    std::wstring text;
    for (SHORT row = firstRow; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, &line[0], static_cast<DWORD>(line.size()), COORD{0, row}, &read);
        line.resize(read);
        text += line;
    }
    return text;
}

// On a console the message is written as UTF-16: its umlaut is right also
// in a code page that has none (866, Cyrillic), where UTF-8 bytes would show
// as other characters.
TEST_F(ConsoleTwinTest, OnAConsoleTheMessageKeepsItsUmlautsInAnyCodePage) {
    if (!ShareableConsole()) GTEST_SKIP() << "no console to share with the launcher (error " << GetLastError() << ")";
    const UINT codePage = GetConsoleOutputCP();
    if (!SetConsoleOutputCP(866)) GTEST_SKIP() << "the console has no code page 866";
    const HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    CONSOLE_SCREEN_BUFFER_INFO before;
    ASSERT_TRUE(GetConsoleScreenBufferInfo(output, &before));

    vm.Configure();
    vm.script.CreateResult(-4);
    RunOptions options;
    options.consoleFlags = 0;
    options.consoleHandles = true;
    const RunResult result = vm.Run(options);
    const std::wstring shown = ConsoleTextFrom(output, before.dwCursorPosition.Y);
    CloseHandle(output);
    SetConsoleOutputCP(codePage);
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_NE(shown.find(L"JNI Fehler: konnte die Java VM nicht erzeugen Reason: nicht gen\u00fcgend Arbeitsspeicher."),
              std::wstring::npos)
        << Utf8(shown);
    ExpectNoWindow(result);
}

// Ctrl+C in the console: the VM's own handler gets the event and ends the
// application through System.exit(130); the launcher swallows nothing.
// The test's own handler: it shows whether Wine delivered the event at all.
std::atomic<bool> testGotEvent{false};
BOOL WINAPI IgnoreInTheTest(DWORD) {
    testGotEvent = true;
    return TRUE;
}

TEST_F(ConsoleTwinTest, CtrlCReachesTheHandlerOfTheVm) {
    if (!ShareableConsole()) GTEST_SKIP() << "no console to share with the launcher (error " << GetLastError() << ")";
    vm.Configure();
    vm.script.SleepUntilFile(L"stop");
    RunOptions options;
    options.consoleFlags = 0;  // the test's console, to which the event goes
    options.timeout = std::chrono::milliseconds(20000);
    bool delivered = false;
    options.onStarted = [&] {
        bool mainRan = false;
        for (int i = 0; i < 1000 && !mainRan; ++i, Sleep(10)) mainRan = vm.Log().First(L"ARGS").has_value();
        if (!mainRan) return;
        SetConsoleCtrlHandler(IgnoreInTheTest, TRUE);
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        for (int i = 0; i < 300 && !delivered; ++i, Sleep(10)) delivered = vm.Log().First(L"CONSOLE_EVENT").has_value();
        if (!delivered) e2e::WriteTextFile(vm.launcher.Folder() / L"jre\\bin\\client\\stop", L"");
    };
    const RunResult result = vm.Run(options);
    if (!testGotEvent) GTEST_SKIP() << "Wine did not deliver the Ctrl+C event on this console";
    ASSERT_TRUE(delivered) << "the event reached the test's console but not the VM's handler";
    EXPECT_EQ(vm.Log().First(L"CONSOLE_EVENT")->Get(L"event"), L"0");
    EXPECT_EQ(result.exitCode, 130u);
    ExpectCleanVm(vm);
}

}  // namespace
