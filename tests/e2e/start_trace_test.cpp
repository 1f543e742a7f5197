// The start trace of TAVO_LAUNCHER_TRACE: what a start writes there, that it
// writes whole lines, hides secrets, and that without it (or when the file
// cannot be written) the start is exactly the same.
#include "base/win_handles.h"
#include "registry_fixture.h"
#include "runtime_layout.h"
#include "splash_fixture.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <thread>

using namespace tavo::base;

namespace {

using e2e::RunOptions;
using e2e::VmScenario;

// The process exit code -1 as Windows returns it, unsigned; the trace prints the same value
// signed, as "exit code -1".
constexpr DWORD kFailed = 0xFFFFFFFFu;

// One parsed line: "12 ms [3456] exit code 0" gives ms 12, pid 3456 and the text "exit code 0".
// The pid tells launchers apart that write to one file.
struct TraceLine {
    unsigned long long ms;
    unsigned long pid;
    std::string text;
};

// The trace file's lines; fails the test on a line that is not whole.
std::vector<TraceLine> ReadTrace(const std::wstring& path) {
    // The line ends are searched as "\r\n", so the content has to arrive with both bytes in place.
    const std::string content = e2e::ReadBinaryFile(path);
    std::vector<TraceLine> lines;
    // regex_match has to cover the line from end to end, and "." matches neither "\r" nor "\n", so
    // a lone one left inside a line makes it fail.
    const std::regex form("([0-9]+) ms \\[([0-9]+)\\] (.*)");
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "unterminated last line";
        // EXPECT_NE only records the failure and goes on. Without this break, npos + 2 would wrap
        // round to 1 and the loop would start over near the beginning of the file.
        if (end == std::string::npos) break;
        const std::string line = content.substr(start, end - start);
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, form)) << "not a whole line: " << line;
        // A line of another form leaves match empty; it has been reported above and is skipped, so
        // the lines after it are still read.
        if (!match.empty()) lines.push_back({std::stoull(match[1]), std::stoul(match[2]), match[3]});
        // Steps over "\r\n". After a properly ended last line start equals the size, and the loop
        // ends: "ab\r\n" has its end at 2 and start becomes 4.
        start = end + 2;
    }
    return lines;
}

// The texts without time and pid, one per row. It serves as the failure message and for searches
// over the whole trace, where HasLine looks within single lines.
std::string Joined(const std::vector<TraceLine>& lines) {
    std::string text;
    for (const TraceLine& line : lines) text += line.text + "\n";
    return text;
}

// Whether some line holds all the parts, in this order.
bool HasLine(const std::vector<TraceLine>& lines, const std::vector<std::string>& parts) {
    for (const TraceLine& line : lines) {
        // The position starts again for each line, so parts spread over two lines do not count as
        // found.
        size_t at = 0;
        bool all = true;
        for (const std::string& part : parts) {
            at = line.text.find(part, at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
            // The next part is searched behind this one, so parts cannot overlap and {"a", "a"}
            // needs two of them. Taking the first match each time leaves the most room for the
            // parts that follow.
            at += part.size();
        }
        if (all) return true;
    }
    return false;
}

// Converts to UTF-8, the form in which the tests compare paths with the trace. With length -1 the
// first call counts the terminating null as well: L"ab" gives 3 bytes, and pop_back takes the null
// off again after the second call has filled them.
std::string Narrow(const std::wstring& text) {
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

RunOptions Tracing(const std::wstring& path) {
    RunOptions options;
    // Sets the whole list, so a test that needs further variables has to append them to the
    // returned options.
    options.environment = {{L"TAVO_LAUNCHER_TRACE", path}};
    return options;
}

TEST(StartTraceTest, SuccessfulStartGivesEveryDecision) {
    VmScenario vm;
    // One harmless option and two with secret-looking names, so that both the shown and the hidden
    // form are covered by one start.
    vm.Configure(L"Virtual Machine Parameters=-Xmx64m -Ddb.Password=hunter2 -Dapi.token=abc123\r\n");
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    const e2e::RunResult result = vm.Run(Tracing(trace));
    // Stops here when the start itself failed, as the lines expected below belong to a complete
    // run.
    ASSERT_EQ(result.exitCode, 0u);

    const std::vector<TraceLine> lines = ReadTrace(trace);
    ASSERT_FALSE(lines.empty());
    const std::string all = Joined(lines);
    EXPECT_TRUE(HasLine(lines, {"executable \"", Narrow(vm.launcher.ExePath()), "32-bit (x86)"})) << all;
    EXPECT_TRUE(HasLine(lines, {"settings file \"", Narrow(vm.launcher.IniPath()), "exists"})) << all;
    EXPECT_TRUE(HasLine(lines, {"per-user settings file", "missing"})) << all;
    EXPECT_TRUE(HasLine(lines, {"setting [Java Runtime Environment] Main Class = \"com.example.App\""})) << all;
    // A setting missing from the INI is traced too, with an empty value.
    EXPECT_TRUE(HasLine(lines, {"setting [Java Runtime Environment] Search Modern Runtimes = \"\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"single instance: off"})) << all;
    EXPECT_TRUE(HasLine(lines, {"splash: none, \"Splash Screen\" is empty"})) << all;
    EXPECT_TRUE(HasLine(lines, {"JRE Path \"", "VM library \"", Narrow(vm.vmPath)})) << all;
    EXPECT_TRUE(HasLine(lines, {"pair decision: this process hosts the VM"})) << all;
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Djava.class.path="})) << all;
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Xmx64m\""})) << all;
    // In a single option the name and the "=" stay readable and just the value is replaced. The
    // raw parameter list, checked further down, loses the "=" and everything after it as well.
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Ddb.Password=***\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Dapi.token=***\""})) << all;
    // "exit" is the JNI option that hands the VM a hook for its own exit, so it is listed among
    // the options without coming from the INI.
    EXPECT_TRUE(HasLine(lines, {"VM option \"exit\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"JNI_CreateJavaVM: 0 (ok)"})) << all;
    EXPECT_TRUE(HasLine(lines, {"main class \"com.example.App\": looking it up with FindClass"})) << all;
    EXPECT_TRUE(HasLine(lines, {"main class \"com.example.App\": found"})) << all;
    // The exit code has to be the very last line; anything traced after it would fail here.
    EXPECT_EQ(lines.back().text, "exit code 0");
    // The parameter list as read is cut at the first secret-looking name.
    EXPECT_TRUE(HasLine(lines, {"Virtual Machine Parameters = \"-Xmx64m -Ddb.Password***\""})) << all;
    // Searches the text of all lines, so a secret that slips out in a line not named above is
    // caught as well.
    EXPECT_EQ(all.find("hunter2"), std::string::npos) << all;
    EXPECT_EQ(all.find("abc123"), std::string::npos) << all;

    // All lines come from one process, and its times may stand still but not go back: two lines
    // within the same millisecond carry the same number.
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].pid, lines[0].pid);
        EXPECT_GE(lines[i].ms, lines[i - 1].ms) << lines[i].text;
    }
    // Besides limiting the run to 15 seconds, this holds the times to a count that begins near the
    // start; milliseconds of a calendar clock would be far beyond it.
    EXPECT_LT(lines.back().ms, 15000u);
}

// A secret that reaches an option through an environment reference is
// hidden after the expansion as well as before it. So is one in a class path
// entry: shown as written in the lines of dropped entries, and as "***" for
// the option's value, while the VM gets the files themselves.
TEST(StartTraceTest, SecretsFromTheEnvironmentStayHidden) {
    VmScenario vm;
    std::wstring ini = vm.IniText(L"Virtual Machine Parameters=-Ddb.pw=%TAVO_DB_PASSWORD% "
                                  L"-Dconn=%TAVO_DB_PASSWORD%@db -Dplain=%TAVO_PLAIN%\r\n");
    const std::wstring plainClassPath = L"Class Path=\\app.jar";
    ini.replace(ini.find(plainClassPath), plainClassPath.size(),
                L"Class Path=\\app.jar;%TAVO_LIB_TOKEN%\\*.jar;%TAVO_LIB_TOKEN%\\none\\*.jar;"
                L"\\%TAVO_DB_PASSWORD%.jar;\\%TAVO_PLAIN%\\*.jar");
    vm.launcher.WriteIni(ini);
    const std::wstring secretFolder = vm.launcher.Folder() / L"s3cr3t-folder";
    e2e::WriteTextFile(secretFolder + L"\\one.jar", L"");
    e2e::WriteTextFile(secretFolder + L"\\two.jar", L"");
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    e2e::RunOptions run = Tracing(trace);
    run.environment.push_back({L"TAVO_DB_PASSWORD", L"hunter2"});
    run.environment.push_back({L"TAVO_PLAIN", L"visible"});
    run.environment.push_back({L"TAVO_LIB_TOKEN", secretFolder});
    const e2e::RunResult result = vm.Run(run);
    ASSERT_EQ(result.exitCode, 0u);

    const std::vector<TraceLine> lines = ReadTrace(trace);
    const std::string all = Joined(lines);
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Ddb.pw=***\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Dconn=***\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Dplain=visible\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"Virtual Machine Parameters = \"-Ddb.pw***\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"class path entry \"%TAVO_LIB_TOKEN%\\none\\*.jar\" dropped: no file matches \"***\""}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"class path entry \"\\%TAVO_DB_PASSWORD%.jar\" dropped: absent, \"***\""})) << all;
    // An entry that names no secret is shown expanded.
    EXPECT_TRUE(HasLine(lines, {"class path entry \"\\visible\\*.jar\" dropped: no file matches \"",
                                Narrow(vm.launcher.Folder() / L"visible\\*.jar")}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"VM option \"-Djava.class.path=***\""})) << all;
    EXPECT_EQ(all.find("hunter2"), std::string::npos) << all;
    EXPECT_EQ(all.find("s3cr3t"), std::string::npos) << all;
    // The VM itself got the expanded values.
    std::vector<std::wstring> options;
    for (const testvm::Record& option : vm.Log().All(L"OPTION")) options.push_back(option.Get(L"string"));
    EXPECT_NE(std::find(options.begin(), options.end(), L"-Dconn=hunter2@db"), options.end());
    EXPECT_NE(std::find(options.begin(), options.end(), L"-Ddb.pw=hunter2"), options.end());
    ASSERT_FALSE(options.empty());
    EXPECT_NE(options[0].find(secretFolder + L"\\one.jar;"), std::wstring::npos) << Narrow(options[0]);
}

TEST(StartTraceTest, SingleInstanceRoleAndSplash) {
    VmScenario vm;
    vm.launcher.WriteIni(vm.IniText(L"", L"Single Instance=yes\r\n") +
                         e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")));
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    // The run has ended when Run returns, so the file is complete when it is read.
    ASSERT_EQ(vm.Run(Tracing(trace)).exitCode, 0u);
    const std::vector<TraceLine> lines = ReadTrace(trace);
    EXPECT_TRUE(HasLine(lines, {"single instance: primary"})) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, {"splash: the launcher's own window"})) << Joined(lines);

    // The second run uses the same file. Lines left from the first cannot satisfy the check below,
    // since that start did show the splash and had no switch to report.
    RunOptions noSplash = Tracing(trace);
    noSplash.arguments = L"-nosplash";
    ASSERT_EQ(vm.Run(noSplash).exitCode, 0u);
    EXPECT_TRUE(HasLine(ReadTrace(trace), {"splash: skipped by -nosplash or /nosplash"}));
}

// Why a main class could not be used, also when the runtime's launcher
// helper ends the process during its lookup.
TEST(StartTraceTest, AMainClassThatCannotBeUsedIsTraced) {
    struct Case {
        const char* name;
        // Chooses the way the class is looked up: through the launcher helper of a full runtime,
        // or with FindClass in a VM library of the NoBootLoader variant.
        bool helper;
        const wchar_t* mainClass;
        bool hasMain;
        const wchar_t* classPath;
        // Pieces of the trace rather than full lines: where a sandbox path would stand in the
        // middle, the text is split around it.
        std::vector<std::string> lines;  // in this order
        const char* last;
    };
    // The umlaut name is given as UTF-16 for the INI and as UTF-8 for the trace: 00F6 becomes C3
    // B6 and 00DF becomes C3 9F. The literals are split before "enrechner" because a hex escape
    // takes in every hex digit that follows, and "e" is one. When the helper ends the VM the exit
    // code is 1, while a failed FindClass lookup ends with the launcher's own -1.
    const Case cases[] = {
        {"helper, missing class", true, L"com.example.Gr\x00F6\x00DF" L"enrechner", true, L"\\app.jar",
         {"main class \"com.example.Gr\xC3\xB6\xC3\x9F" "enrechner\": looking it up through the runtime's launcher helper",
          "main class \"com.example.Gr\xC3\xB6\xC3\x9F" "enrechner\": the launcher helper ended the VM: the class does "
          "not load"},
         "exit code 1 (System.exit during the main class lookup)"},
        {"helper, no main", true, L"com.example.App", false, L"\\app.jar",
         {"main class \"com.example.App\": looking it up through the runtime's launcher helper",
          "main class \"com.example.App\": the launcher helper ended the VM: no usable main method"},
         "exit code 1 (System.exit during the main class lookup)"},
        {"FindClass, no main", false, L"com.example.App", false, L"\\app.jar",
         {"main class \"com.example.App\": looking it up with FindClass", "main class \"com.example.App\": found",
          "main class \"com.example.App\": no usable main method"},
         "exit code -1"},
        {"FindClass, jar missing", false, L"com.example.App", true, L"\\util.jar;\\lib\\*.jar;\\main.jar",
         {"class path entry \"\\lib\\*.jar\" dropped: no file matches \"", "lib\\*.jar\"",
          "class path entry \"\\main.jar\" dropped: absent, \"", "main.jar\"",
          "main class \"com.example.App\": looking it up with FindClass",
          "main class \"com.example.App\": not found"},
         "exit code -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VmScenario vm(c.helper ? testvm::Variant::Full : testvm::Variant::NoBootLoader);
        // Starts from an empty script, so that the runtime has just what the case asks for. The
        // scripted class is com/example/App in each case; the missing class of the first one comes
        // from the INI naming another.
        vm.script = testvm::Script();
        if (c.helper) vm.script.LauncherHelper();
        vm.script.Class(L"com/example/App");
        if (c.hasMain) vm.script.Main();
        std::wstring ini = vm.IniText();
        // 15 is the length of "com.example.App" and 8 that of "\app.jar". Both have to occur in
        // the INI text: with npos as its position, replace would throw.
        ini.replace(ini.find(L"com.example.App"), 15, c.mainClass);
        ini.replace(ini.find(L"\\app.jar"), 8, c.classPath);
        vm.launcher.WriteIni(ini);
        // Gives the last case one class path entry that exists, so that only the other two are
        // reported as dropped. The jar does not hold the main class, so the lookup still fails.
        testvm::WriteJar(vm.launcher.Folder() / L"util.jar", {L"com/example/Util"});
        const std::wstring trace = vm.launcher.Folder() / L"trace.log";
        const e2e::RunResult result = vm.Run(Tracing(trace));
        EXPECT_EQ(result.messageBoxes.size(), 1u);
        const std::vector<TraceLine> lines = ReadTrace(trace);
        const std::string all = Joined(lines);
        // The pieces may lie on different lines but have to follow one another in the whole text.
        // A missing piece leaves the position where it was, so the ones after it are still looked
        // for.
        size_t from = 0;
        for (const std::string& expected : c.lines) {
            const size_t at = all.find(expected, from);
            EXPECT_NE(at, std::string::npos) << expected << "\nin\n" << all;
            if (at != std::string::npos) from = at + expected.size();
        }
        // back() of an empty vector is undefined, so the test stops here when nothing was traced.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().text, c.last) << all;
    }
}

// The splash picture as it was opened (relative to the current directory)
// and whether it loaded.
TEST(StartTraceTest, TheSplashPictureIsTracedWithItsPathAndSize) {
    VmScenario vm;
    // Placed below the launcher's folder, so that the relative name in the INI leads to it and the
    // trace has to show the full path.
    e2e::CopyFileTo(e2e::PictureFixture(L"quadrants.png"), vm.launcher.Folder() / L"art\\splash.png");
    struct Case {
        const wchar_t* picture;
        std::vector<std::string> lines;
    };
    // The picture that is absent gives two lines, one for the path found missing and one for the
    // failed load.
    const Case cases[] = {
        {L"art\\splash.png",
         {"splash picture \"" + Narrow(vm.launcher.Folder() / L"art\\splash.png") + "\"",
          "splash picture loaded: 80 x 60 pixels"}},
        {L"art\\absent.png",
         {"splash picture \"" + Narrow(vm.launcher.Folder() / L"art\\absent.png") + "\": missing",
          "splash picture not loaded: GDI+ cannot read it"}},
    };
    for (const Case& c : cases) {
        vm.launcher.WriteIni(vm.IniText() + e2e::DisplaySection(c.picture));
        const std::wstring trace = vm.launcher.Folder() / L"trace.log";
        // Both cases use one file, and lines of the first would otherwise still be there when the
        // second is checked. In the first round there is nothing to delete, which does no harm.
        DeleteFileW(trace.c_str());
        // An absent picture must not change the exit code either.
        ASSERT_EQ(vm.Run(Tracing(trace)).exitCode, 0u);
        const std::vector<TraceLine> lines = ReadTrace(trace);
        for (const std::string& line : c.lines) EXPECT_TRUE(HasLine(lines, {line})) << line << "\n" << Joined(lines);
    }
}

// A start that ends before the VM's creation (a VM library without
// JNI_CreateJavaVM) shows no picture, and the trace says why.
TEST(StartTraceTest, ASplashLeftOutByAnEarlyEndIsTraced) {
    VmScenario vm(testvm::Variant::NoCreate);
    // The picture exists and could be shown, so its absence can only come from the early end of
    // the start.
    vm.launcher.WriteIni(vm.IniText() + e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png")));
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    ASSERT_EQ(vm.Run(Tracing(trace)).exitCode, 0xFFFFFFFFu);
    const std::vector<TraceLine> lines = ReadTrace(trace);
    EXPECT_TRUE(HasLine(lines, {"splash: not shown, the start ended before the VM's creation"})) << Joined(lines);
    // The picture is not merely kept off the screen: it must not have been loaded.
    EXPECT_FALSE(HasLine(lines, {"splash picture loaded: 80 x 60 pixels"})) << Joined(lines);
}

// A value that is read but is not the word its setting takes is named, so
// that "Yes" where only "yes" counts does not pass unseen; exact words and
// empty values give no such line.
TEST(StartTraceTest, ValuesThatAreNotTheExactWordAreTracedAsIgnored) {
    VmScenario vm;
    // Five values miss the word their setting takes. "Error Append=yes" and "Override
    // WorkingDir=yes" are exact and stand here to show that a right value is not reported.
    vm.launcher.WriteIni(vm.IniText(L"JVM Type=Server\r\n",
                                    L"Single Instance=Yes\r\nOutput Append=Yes\r\nError Append=yes\r\n"
                                    L"Failure Check=true\r\nOverride WorkingDir=yes\r\n") +
                         e2e::DisplaySection(L"absent.png", L"TRUE"));
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    ASSERT_EQ(vm.Run(Tracing(trace)).exitCode, 0u);
    const std::vector<TraceLine> lines = ReadTrace(trace);
    const std::string all = Joined(lines);
    EXPECT_TRUE(HasLine(lines, {"setting \"Single Instance\" = \"Yes\" ignored: not 'yes'"})) << all;
    EXPECT_TRUE(HasLine(lines, {"setting \"JVM Type\" = \"Server\" ignored: not 'server' or 'favor_server'"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"setting \"Output Append\" = \"Yes\" ignored: not 'yes'"})) << all;
    // This setting accepts "yes" in any letter case, so it takes another word, "true", to have it
    // ignored.
    EXPECT_TRUE(HasLine(lines, {"setting \"Failure Check\" = \"true\" ignored: not 'yes' (in any letter case)"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"setting \"Splash Screen Shadow\" = \"TRUE\" ignored: not 'true'"})) << all;
    // Adds 1 for each line of this form. The five are Single Instance, JVM Type, Output Append,
    // Failure Check and Splash Screen Shadow; a sixth would mean that an exact or an empty value
    // was reported.
    size_t ignored = 0;
    for (const TraceLine& line : lines) ignored += line.text.find("\" ignored: not ") != std::string::npos;
    EXPECT_EQ(ignored, 5u) << all;
}

// Each vendor key the search reads, with what it held; the keys of modern
// runtimes that exist while "Search Modern Runtimes" is off, in one line.
TEST(StartTraceTest, RegistryKeysReadAndModernKeysLeftOut) {
    e2e::LauncherSandbox launcher;
    e2e::TempFolder runtimes;
    e2e::RegistryFixture registry;
    const std::wstring jre = L"Software\\JavaSoft\\Java Runtime Environment\\";
    registry.AddRuntime(jre, L"1.6", runtimes / L"old");
    registry.AddRuntime(jre, L"1.7", runtimes / L"older");
    registry.AddVersionKey(L"Software\\JavaSoft\\Java Development Kit\\", L"1.8");
    registry.AddStringValue(L"Software\\Azul Systems\\Zulu\\zulu-17", L"InstallationPath", runtimes / L"zulu");
    registry.AddStringValue(L"Software\\Eclipse Adoptium\\JRE\\17.0.9.9\\hotspot\\MSI", L"Path",
                            runtimes / L"user", e2e::kOwnRegistryView, HKEY_CURRENT_USER);
    launcher.WriteIni(e2e::Ini()
                          .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                          .Set(e2e::kRuntimeSection, L"Minimum Version", L"1.8"));
    const std::wstring trace = launcher.Folder() / L"trace.log";
    launcher.Run(Tracing(trace));  // no runtime qualifies: the runtime dialog is cancelled

    const std::vector<TraceLine> lines = ReadTrace(trace);
    const std::string all = Joined(lines);
    EXPECT_TRUE(HasLine(lines, {"registry key HKLM\\Software\\JavaSoft\\Java Runtime Environment\\ (own view): 2 subkeys"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"registry key HKLM\\Software\\JavaSoft\\Java Development Kit\\ (own view): 1 subkey"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"registry key HKLM\\Software\\JRockit\\", "not read"})) << all;
    EXPECT_TRUE(HasLine(lines, {"registry keys of modern runtimes not read, \"Search Modern Runtimes\" is not 'yes' "
                                "(own view): HKCU\\Software\\Eclipse Adoptium\\JRE\\ "
                                "HKLM\\Software\\Azul Systems\\Zulu\\"}))
        << all;
}

TEST(StartTraceTest, VmCreationFailureIsTraced) {
    VmScenario vm;
    // The VM's own result appears in the trace as it is, while the process still ends with -1.
    vm.script.CreateResult(-3);
    vm.Configure();
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    const e2e::RunResult result = vm.Run(Tracing(trace));
    EXPECT_EQ(result.exitCode, kFailed);
    const std::vector<TraceLine> lines = ReadTrace(trace);
    const std::string all = Joined(lines);
    EXPECT_TRUE(HasLine(lines, {"JNI_CreateJavaVM: -3 (failed)"})) << all;
    // The search minds letter case, so the traced setting "Main Class" does not match; a match
    // would mean a lookup without a VM.
    EXPECT_FALSE(HasLine(lines, {"main class"})) << all;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "exit code -1");
}

TEST(StartTraceTest, EveryCandidateWithTheRuleThatTookOrRefusedIt) {
    e2e::LauncherSandbox launcher;
    e2e::TempFolder runtimes;
    e2e::RegistryFixture registry;
    const std::wstring jre = L"Software\\JavaSoft\\Java Runtime Environment\\";
    e2e::LayOutRuntime(runtimes / L"old\\", {L"bin\\client\\jvm.dll"});
    registry.AddRuntime(jre, L"1.6", runtimes / L"old");
    e2e::LayOutRuntime(runtimes / L"nolib\\", {L"bin\\java.dll"});
    registry.AddRuntime(jre, L"1.8", runtimes / L"nolib");
    registry.AddVersionKey(jre, L"1.8.0_1");
    e2e::LayOutRuntime(runtimes / L"zulu\\", {L"bin\\java.dll", L"bin\\client\\jvm.dll"});
    registry.AddStringValue(L"Software\\Azul Systems\\Zulu\\zulu-17", L"InstallationPath", runtimes / L"zulu");
    registry.AddStringValue(L"Software\\Eclipse Adoptium\\JRE\\17.0.9.9\\hotspot\\MSI", L"Path",
                            runtimes / L"user", e2e::kOwnRegistryView, HKEY_CURRENT_USER);
    // The runtime that is taken and selected; its VM library is the pair
    // probe, which the launcher loads and then fails to use.
    e2e::LayOutRuntime(runtimes / L"good\\", {L"bin\\client\\jvm.dll"});
    registry.AddRuntime(jre, L"1.8.0_301", runtimes / L"good");
    launcher.WriteIni(e2e::Ini()
                          .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                          .Set(e2e::kRuntimeSection, L"Minimum Version", L"1.7")
                          .Set(e2e::kRuntimeSection, L"JVM Source", L"only_JRE")
                          .Set(e2e::kRuntimeSection, L"Search Modern Runtimes", L"Yes")
                          .Set(e2e::kRuntimeSection, L"Preferred versions", L"9;1.8"));
    const std::wstring trace = launcher.Folder() / L"trace.log";
    RunOptions options = Tracing(trace);
    options.environment.push_back({L"JAVA_HOME", runtimes / L"missing"});
    launcher.Run(options);

    const std::vector<TraceLine> lines = ReadTrace(trace);
    const std::string all = Joined(lines);
    const std::string key = "runtime candidate HKLM\\Software\\JavaSoft\\Java Runtime Environment\\";
    EXPECT_TRUE(HasLine(lines, {key + "1.6 (own view)", "version 1.6, JRE, vendor JavaSoft: refused: outside"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {key + "1.8 (own view)", "nolib", "refused: no VM library"})) << all;
    EXPECT_TRUE(HasLine(lines, {key + "1.8.0_1 (own view)", "refused: no folder given"})) << all;
    EXPECT_TRUE(HasLine(lines, {key + "1.8.0_301 (own view)", "good", "version 1.8.0.301", "taken"})) << all;
    EXPECT_TRUE(HasLine(lines, {"Zulu\\zulu-17 (own view)", "zulu", "JDK, vendor JavaSoft: refused: its kind"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"registry key HKCU\\Software\\Eclipse Adoptium\\JRE\\ (own view): 1 subkey"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"runtime candidate HKCU\\Software\\Eclipse Adoptium\\JRE\\17.0.9.9\\hotspot\\MSI "
                                "(own view)",
                                "user", "version 17.0.9.9, JRE, vendor JavaSoft: refused: neither the folder"}))
        << all;
    EXPECT_TRUE(HasLine(lines, {"JAVA_HOME (own pass)", "missing", "refused: neither the folder"})) << all;
    EXPECT_TRUE(HasLine(lines, {"registry key HKLM\\Software\\JavaSoft\\JDK\\ not read"})) << all;
    EXPECT_TRUE(HasLine(lines, {"selected \"", "good\\", "by the preferred version \"1.8\""})) << all;
    EXPECT_TRUE(HasLine(lines, {"registered runtime \"", "good\\", "VM library \"", "bin\\client\\jvm.dll"})) << all;
}

// The start's results apart from the trace: exit code, messages, what the VM saw.
struct StartResults {
    DWORD exitCode;
    std::vector<std::wstring> messages;
    // One string for each record of the VM's log, in the log's order, so that two starts can be
    // compared with a plain ==.
    std::vector<std::wstring> vmLog;
};

StartResults StartOnce(const VmScenario& vm, const RunOptions& options) {
    // Removes the log of the run before, so that the records read below belong to this start
    // alone.
    DeleteFileW(testvm::LogPath(vm.vmPath).c_str());
    const e2e::RunResult result = vm.Run(options);
    // The VM's lines start empty and are filled below.
    StartResults results{result.exitCode, result.MessageTexts(), {}};
    const testvm::Log log = vm.Log();
    for (const testvm::Record& record : log.Records()) {
        std::wstring line = record.event;
        for (const auto& [key, value] : record.fields) {
            if (key != L"tid" && key != L"qpc") line += L" " + key + L"=" + value;  // differ from run to run
        }
        results.vmLog.push_back(line);
    }
    return results;
}

TEST(StartTraceTest, WithoutTheVariableOrAWritableFileTheStartIsTheSame) {
    VmScenario vm;
    // A failing start has more to compare than a smooth one: its message box and its exit code
    // have to stay the same as well.
    vm.script.CreateResult(-1);  // a start with a message box and a failure
    vm.Configure(L"Virtual Machine Parameters=-Xmx64m\r\n");
    // The start without the variable is the measure for all the others, so it has to run first.
    const StartResults plain = StartOnce(vm, {});
    ASSERT_EQ(plain.exitCode, kFailed);
    ASSERT_EQ(plain.messages.size(), 1u);

    // A file that another process holds without sharing cannot be opened.
    const std::wstring locked = vm.launcher.Folder() / L"locked.log";
    e2e::WriteTextFile(locked, L"");
    // Share mode 0 refuses every other open of the file for as long as this handle lives, so it
    // has to stay open until all the starts are over.
    HANDLE lock = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // Among the paths are a file in a folder that does not exist, the locked file, and a folder in
    // place of a file.
    for (const std::wstring& path : {vm.launcher.Folder() / L"no such folder\\trace.log", locked,
                                      vm.launcher.Folder().Path(), std::wstring(L"")}) {
        const StartResults traced = StartOnce(vm, Tracing(path));
        EXPECT_EQ(traced.exitCode, plain.exitCode) << Narrow(path);
        EXPECT_EQ(traced.messages, plain.messages) << Narrow(path);
        EXPECT_EQ(traced.vmLog, plain.vmLog) << Narrow(path);
    }
    // The launcher must not create the missing folder to get its trace written.
    EXPECT_FALSE(e2e::FileExists(vm.launcher.Folder() / L"no such folder\\trace.log"));
    // Closed before the file is read, as the lock would keep this process's own second open out
    // too.
    CloseHandle(lock);
    EXPECT_EQ(e2e::ReadBinaryFile(locked), "");
}

// A program that holds the lock the launchers take turns by, and never lets
// go, costs a start a second of waiting, after which it traces no more; the
// start itself goes on as without a trace.
TEST(StartTraceTest, ALockHeldElsewhereStopsTheTraceNotTheStart) {
    VmScenario vm;
    vm.Configure();
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    const UniqueFile holder(CreateFileW(trace.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0,
                                                   nullptr));
    ASSERT_TRUE(holder);
    OVERLAPPED turn = {};
    turn.OffsetHigh = 0x7FFFFFFF;
    ASSERT_TRUE(LockFileEx(holder.Get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn));
    RunOptions options = Tracing(trace);
    options.timeout = std::chrono::milliseconds(20000);
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut) << "the start waited for the lock";
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(vm.Log().First(L"ARGS").has_value()) << "main did not run";
    // The first line found the lock held: nothing was written out of turn.
    EXPECT_EQ(e2e::ReadBinaryFile(trace), "");
    UnlockFileEx(holder.Get(), 0, 1, 0, &turn);
}

TEST(StartTraceTest, LaunchersTracingAtOnceWriteWholeLines) {
    VmScenario vm;
    // The 300 characters make for long lines, in which writes of several processes that ran into
    // each other would show.
    vm.Configure(L"Virtual Machine Parameters=-Dsome.long.option=" + std::wstring(300, L'x') + L"\r\n");
    // The launchers below are started with RunProgram and not through vm.Run, so the script is put
    // beside the VM library here.
    vm.script.WriteBeside(vm.vmPath);
    const std::wstring trace = vm.launcher.Folder() / L"trace.log";
    // Copies in folders of their own, with the same settings and runtime.
    constexpr int kLaunchers = 4;
    std::vector<std::wstring> exes{vm.launcher.ExePath()};
    for (int i = 1; i < kLaunchers; ++i) {
        // Each copy needs its INI and its jar next to it, and the INI has to carry the name of the
        // executable to be read.
        const std::wstring folder = vm.launcher.Folder() / (L"copy" + std::to_wstring(i) + L"\\");
        e2e::CopyFileTo(vm.launcher.ExePath(), folder + L"launcher.exe");
        e2e::CopyFileTo(vm.launcher.IniPath(), folder + L"launcher.ini");
        e2e::CopyFileTo(vm.launcher.Folder() / L"app.jar", folder + L"app.jar");
        exes.push_back(folder + L"launcher.exe");
    }

    // Sized before the threads start: each writes its own element, so no lock is needed and
    // nothing moves while they run.
    std::vector<e2e::RunResult> results(kLaunchers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kLaunchers; ++i) {
        threads.emplace_back(
            [&, i] { results[i] = e2e::RunProgram(exes[i], L"\"" + exes[i] + L"\"", Tracing(trace)); });
    }
    // The results and the trace are complete only after all the threads have been joined.
    for (std::thread& thread : threads) thread.join();
    for (const e2e::RunResult& result : results) EXPECT_EQ(result.exitCode, 0u);

    // Reading already checks that each line is whole, which is the main point of this test.
    const std::vector<TraceLine> lines = ReadTrace(trace);
    std::vector<unsigned long> pids;
    for (const TraceLine& line : lines) {
        if (line.text == "exit code 0") pids.push_back(line.pid);
    }
    std::sort(pids.begin(), pids.end());
    // unique only drops equal neighbours, hence the sort. Four different pids with an "exit code
    // 0" line show that no launcher's last line was lost or overwritten by another.
    EXPECT_EQ(std::unique(pids.begin(), pids.end()) - pids.begin(), kLaunchers) << Joined(lines);
}

}  // namespace
