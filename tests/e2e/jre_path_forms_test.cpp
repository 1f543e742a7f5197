// "JRE Path" in each form a settings file may write it: relative to the
// current directory (the executable's folder with "Override WorkingDir"),
// absolute, and with the long-path prefix. Each loads the VM library with its
// dependencies from the runtime's bin folder only, and the runtime's splash
// library; the trace names the VM library by its full path.
#include "launcher_driver.h"
#include "splash_fixture.h"
#include "test_paths.h"
#include "testvm_fixture.h"

#include <gtest/gtest.h>

namespace {

using testvm::Variant;

enum class Form { Plain, Dotted, Parent, Absolute, LongPrefix };

struct JrePathCase {
    const char* name;
    Form form;
    bool overrideWorkingDir;
};

std::string Utf8(const std::wstring& text) {
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

bool SameFile(const std::wstring& one, const std::wstring& other) {
    return CompareStringOrdinal(one.c_str(), -1, other.c_str(), -1, TRUE) == CSTR_EQUAL;
}

class JrePathFormsTest : public testing::TestWithParam<JrePathCase> {};

// The launcher lies in <base>\app\, a start without "Override WorkingDir"
// runs in <base>\work\; "rt" and ".\rt" name the runtime below the current
// directory, "..\x\rt" the one in <base>\x\ (beside both), and the absolute
// forms the one in <base>\abs\.
TEST_P(JrePathFormsTest, LoadsTheRuntimeTheCurrentDirectoryNames) {
    const JrePathCase& c = GetParam();
    const e2e::LauncherSandbox launcher(L"app\\Tool");
    const std::wstring base = launcher.Folder().Path();
    const std::wstring current = base + (c.overrideWorkingDir ? L"app\\" : L"work\\");
    CreateDirectoryW((base + L"work").c_str(), nullptr);
    const std::wstring runtimes[] = {current + L"rt\\", current + L"rt\\", base + L"x\\rt\\", base + L"abs\\rt\\",
                                     base + L"abs\\rt\\"};
    const wchar_t* const written[] = {L"rt", L".\\rt", L"..\\x\\rt", nullptr, nullptr};
    const std::wstring home = runtimes[static_cast<int>(c.form)];
    const std::wstring jrePath = c.form == Form::Absolute     ? home
                                 : c.form == Form::LongPrefix ? L"\\\\?\\" + home
                                                              : std::wstring(written[static_cast<int>(c.form)]);

    // The VM imports recorddep.dll, which lies in the runtime's bin folder
    // and, planted, in the current directory and beside the executable.
    const std::wstring vmPath = home + L"bin\\client\\jvm.dll";
    testvm::CopyVm(Variant::WithDependency, vmPath);
    const std::wstring dependency = std::wstring(testpaths::kBinDir) + L"\\recorddep.dll";
    for (const std::wstring& folder : {home + L"bin\\", current, base + L"app\\"})
        e2e::CopyFileTo(dependency, folder + L"recorddep.dll");
    testvm::Script script;
    script.WatchModule(L"recorddep.dll").WatchAtCreate();
    script.Class(L"com/example/App").Main().RecordArgs();
    script.WriteBeside(vmPath);
    testvm::WriteJar(base + L"app\\app.jar", script.ClassNames());
    e2e::CopyFileTo(e2e::BinFile(L"fakesplash.dll"), home + L"bin\\splashscreen.dll");
    launcher.WriteIni(e2e::Ini()
                          .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                          .Set(e2e::kRuntimeSection, L"JRE Path", jrePath)
                          .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar")
                          .Lines(e2e::kApplicationSection, c.overrideWorkingDir ? L"Override WorkingDir=yes\r\n" : L"")
                          .Append(e2e::DisplaySection(e2e::PictureFixture(L"quadrants.png"), L"", L"yes")));

    e2e::RunOptions options;
    options.currentDirectory = base + L"work\\";
    const std::wstring trace = base + L"trace.log";
    options.environment = {{L"TAVO_LAUNCHER_TRACE", trace}};
    const e2e::RunResult result = launcher.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty()) << testing::PrintToString(result.MessageTexts());

    const testvm::Log splash = testvm::Log::Read(home + L"bin\\splashscreen.log");
    EXPECT_EQ(splash.Count(L"SplashInit"), 1u) << "the runtime's splash library was not used";

    const testvm::Log log = testvm::ReadLogBeside(vmPath);
    EXPECT_TRUE(log.First(L"ARGS")) << "main did not run";
    const auto module = log.First(L"MODULE");
    ASSERT_TRUE(module);
    EXPECT_TRUE(SameFile(module->Get(L"path"), home + L"bin\\recorddep.dll")) << module->Get(L"path");
    EXPECT_FALSE(e2e::FileExists(current + L"recorddep.log"));
    EXPECT_FALSE(e2e::FileExists(base + L"app\\recorddep.log"));
    const std::wstring loaded = (c.form == Form::LongPrefix ? L"\\\\?\\" : L"") + vmPath;
    const std::string lines = e2e::ReadBinaryFile(trace);
    EXPECT_NE(lines.find("VM library \"" + Utf8(loaded) + "\": loaded"), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, JrePathFormsTest,
    testing::Values(JrePathCase{"rt_override", Form::Plain, true}, JrePathCase{"dot_rt_override", Form::Dotted, true},
                    JrePathCase{"parent_override", Form::Parent, true},
                    JrePathCase{"absolute_override", Form::Absolute, true},
                    JrePathCase{"prefixed_override", Form::LongPrefix, true},
                    JrePathCase{"rt", Form::Plain, false}, JrePathCase{"dot_rt", Form::Dotted, false},
                    JrePathCase{"parent", Form::Parent, false}, JrePathCase{"absolute", Form::Absolute, false},
                    JrePathCase{"prefixed", Form::LongPrefix, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
