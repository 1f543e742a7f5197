#include "jvm/class_archive.h"
#include "jvm/vm_options.h"

#include "base/environment_text.h"
#include "config/application_settings.h"
#include "config/layered_settings.h"
#include "config/settings_paths.h"
#include "ini_fixture.h"
#include "jvm/vm_session.h"
#include "thread_locale.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace tavo::base;
using namespace tavo::config;
using namespace tavo::jvm;

namespace {

// PrintToString puts the text in quotes, so an empty or blank case can still be recognised in a
// failure message.
std::string Show(const std::wstring& text) { return testing::PrintToString(text); }

// The tests use ASCII texts unless they say otherwise.
std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A percent sign that closed an empty or undefined name can't open the next one: in
// "%TAVO_TEST_UNDEFINED%TAVO_TEST_DEFINED%" the middle sign belongs to the undefined name, so the
// defined one is left without an opening sign and the text stays unchanged.
TEST(ExpandEnvironmentText, ExpandsDefinedVariablesOnly) {
    ScopedEnvironment defined(L"TAVO_TEST_DEFINED", L"C:\\Apps\\Tool");
    struct Case {
        const wchar_t* text;
        const wchar_t* result;
    } const cases[] = {
        {L"%TAVO_TEST_DEFINED%\\lib", L"C:\\Apps\\Tool\\lib"},
        {L"%tavo_test_defined%", L"C:\\Apps\\Tool"},
        {L"%TAVO_TEST_UNDEFINED%\\lib", L"%TAVO_TEST_UNDEFINED%\\lib"},
        {L"100%", L"100%"},
        {L"", L""},
        {L"%%", L"%%"},
        {L"%%TAVO_TEST_DEFINED%", L"%%TAVO_TEST_DEFINED%"},
        {L"%TAVO_TEST_DEFINED%%TAVO_TEST_DEFINED%", L"C:\\Apps\\ToolC:\\Apps\\Tool"},
        {L"%TAVO_TEST_UNDEFINED%TAVO_TEST_DEFINED%", L"%TAVO_TEST_UNDEFINED%TAVO_TEST_DEFINED%"},
        {L"a%TAVO_TEST_DEFINED", L"a%TAVO_TEST_DEFINED"},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        ExpandEnvironmentText(text);
        EXPECT_EQ(text, c.result) << Show(c.text);
        // Within its limits the system's own expansion gives the same.
        wchar_t system[1024];
        // Zero means failure, and the buffer would then hold nothing worth comparing.
        ASSERT_GT(ExpandEnvironmentStringsW(c.text, system, 1024), 0u);
        EXPECT_EQ(std::wstring(system), c.result) << Show(c.text);
    }
}

// The system's expansion stops at 32766 characters; texts and values of any
// length are expanded whole.
TEST(ExpandEnvironmentText, ExpandsTextsOfAnyLength) {
    const std::wstring longValue(32000, L'v');
    ScopedEnvironment defined(L"TAVO_TEST_DEFINED", L"C:\\Apps\\Tool");
    ScopedEnvironment longVariable(L"TAVO_TEST_LONG", longValue);
    // More than twice the system's limit, so the text is too long even before a reference is
    // expanded.
    const std::wstring longText(70000, L'x');

    std::wstring text = longText + L"%TAVO_TEST_DEFINED%" + longText + L"%TAVO_TEST_UNDEFINED%";
    ExpandEnvironmentText(text);
    // EXPECT_TRUE with the size as message, because EXPECT_EQ would print both texts of over
    // 140000 characters on a failure.
    EXPECT_TRUE(text == longText + L"C:\\Apps\\Tool" + longText + L"%TAVO_TEST_UNDEFINED%") << text.size();

    text = L"<%TAVO_TEST_LONG%>";
    ExpandEnvironmentText(text);
    EXPECT_TRUE(text == L"<" + longValue + L">") << text.size();

    text = longText;
    ExpandEnvironmentText(text);
    EXPECT_TRUE(text == longText) << text.size();
}

// The quotes go before the parameter is examined, so "-Xss2m" in quotes still sets 2 * 1024 * 1024
// = 2097152. The prefix is case-sensitive: -XSS1m leaves the size alone, whereas -Xss with an
// unreadable size resets it to 0.
TEST(AddVmParameter, RemovesQuotesRewritesFractionsAndCapturesTheStack) {
    struct Case {
        const wchar_t* token;
        const wchar_t* parameter;
        std::uint32_t stackSize;  // 7 stands for "left as it was"
    } const cases[] = {
        {L"-Dx=\"a b\"", L"-Dx=a b", 7},
        {L"-Xmx512m", L"-Xmx512m", 7},
        {L"-Xss1m", L"-Xss1m", 1048576},
        {L"-Xss512k", L"-Xss512k", 524288},
        {L"\"-Xss2m\"", L"-Xss2m", 2097152},
        {L"-Xss1048576", L"-Xss1048576", 1048576},
        // Not a plain size: the VM still gets it, the Java thread takes the default.
        {L"-Xss=1m", L"-Xss=1m", 0},
        {L"-Xss1:2m", L"-Xss1:2m", 0},
        {L"-XSS1m", L"-XSS1m", 7},
    };
    for (const auto& c : cases) {
        // The entry already in the list shows that parameters are appended and earlier ones kept.
        std::vector<std::wstring> list{L"-Dfirst"};
        std::uint32_t stackSize = 7;
        AddVmParameter(c.token, list, stackSize);
        EXPECT_EQ(list, (std::vector<std::wstring>{L"-Dfirst", c.parameter})) << Show(c.token);
        EXPECT_EQ(stackSize, c.stackSize) << Show(c.token);
    }
}

// A token of two quotes becomes empty only once they are removed, so the test for emptiness has to
// follow the quote removal.
TEST(AddVmParameter, DropsEmptyParameters) {
    for (const wchar_t* token : {L"", L"\"\""}) {
        std::vector<std::wstring> list{L"-Dfirst"};
        std::uint32_t stackSize = 7;
        AddVmParameter(token, list, stackSize);
        EXPECT_EQ(list, std::vector<std::wstring>{L"-Dfirst"}) << Show(token);
        EXPECT_EQ(stackSize, 7u);
    }
}

TEST(AddVmParameter, TheLastStackSizeWinsAndEveryOneReachesTheVm) {
    std::vector<std::wstring> list;
    std::uint32_t stackSize = 0;
    for (const wchar_t* token : {L"-Xss1m", L"-Xss512k"}) AddVmParameter(token, list, stackSize);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"-Xss1m", L"-Xss512k"}));
    EXPECT_EQ(stackSize, 524288u);
    // An unreadable size does not fall back to the 524288 of the parameter before it.
    AddVmParameter(L"-Xss=1m", list, stackSize);
    EXPECT_EQ(stackSize, 0u);
}

// 10P asks for ten percent of the physical memory. With 2 GB that is 2097152 KB * 0.1, cut to
// 209715: the VM gets -Xss209715K and the Java thread 209715 * 1024 = 214748160 bytes.
TEST(AddVmParameter, AFractionStackGivesTheJavaThreadItsKilobytes) {
    MEMORYSTATUS status{};
    status.dwLength = sizeof status;
    GlobalMemoryStatus(&status);
    const auto kilobytes = static_cast<std::uint32_t>((status.dwTotalPhys >> 10) * 0.1);
    // Computed in 64 bits, since from 4194304 KB on the product no longer fits in 32.
    const std::uint64_t bytes = std::uint64_t{kilobytes} * 1024;

    std::vector<std::wstring> list;
    std::uint32_t stackSize = 0;
    AddVmParameter(L"-Xss10P", list, stackSize);
    EXPECT_EQ(list, std::vector<std::wstring>{L"-Xss" + std::to_wstring(kilobytes) + L"K"});
    // A size beyond 32 bits is held at the maximum; wrapping around would give the thread a tiny
    // stack.
    EXPECT_EQ(stackSize, bytes > 4294967295u ? 4294967295u : bytes);
}

// A reader of the test program's own settings file, as the launcher keeps one.
std::unique_ptr<LayeredSettings> MainSettingsReader() {
    std::wstring path;
    EXPECT_TRUE(MainSettingsPath(OwnSettingsFile::ProgramPath(), path));
    return std::make_unique<LayeredSettings>(path);
}

TEST(AssembleVmOptions, AddsTheClassPathAndParametersAndReadsTheApplicationSettings) {
    const std::wstring program = OwnSettingsFile::ProgramPath();
    const std::wstring self = program.substr(program.rfind(L'\\'));
    ScopedEnvironment home(L"TAVO_JVM_HOME", L"C:\\Java\\jre");
    ScopedEnvironment word(L"TAVO_TEST_WORD", L"from-env");
    ScopedEnvironment logs(L"TAVO_TEST_LOGS", L"C:\\Logs");
    OwnSettingsFile settings(L"[Class Path]\r\nClass Path=" + self +
                  L"\r\n"
                  L"[Java Runtime Environment]\r\n"
                  L"Virtual Machine Parameters=-Xmx256m  -Dx=\"a b\"  -Dhome=%TAVO_JVM_HOME% "
                  L"-Dnope=%TAVO_TEST_UNDEFINED% -Xss1m -Xss2m \r\n"
                  L"[Application]\r\n"
                  L"Output File=%TAVO_TEST_LOGS%\\out.txt\r\n"
                  L"Output Append=yes\r\n"
                  L"Error File=err.txt\r\n"
                  L"Error Append=Yes\r\n"
                  L"Cmd=-open \"My File.txt\"  \"\" %TAVO_TEST_WORD%\r\n");

    VmSession vm;
    vm.options = {"-Djava.library.path=before"};
    std::vector<std::wstring> arguments{L"command", L"line"};
    JavaOutputFiles files;
    ClassArchive archive;
    ASSERT_EQ(AssembleVmOptions(*MainSettingsReader(), program, vm, arguments, files, archive, ClassArchiveRequest{}),
              OptionAssembly::Complete);

    EXPECT_EQ(vm.options, (std::vector<std::string>{
                                 "-Djava.library.path=before",
                                 "-Djava.class.path=" + Ascii(program) + ";",
                                 "-Xmx256m",
                                 "-Dx=a b",
                                 "-Dhome=C:\\Java\\jre",
                                 "-Dnope=%TAVO_TEST_UNDEFINED%",
                                 "-Xss1m",
                                 "-Xss2m",
                             }));
    EXPECT_EQ(vm.javaThreadStackSize, 2097152u);
    EXPECT_EQ(files.output, L"C:\\Logs\\out.txt");
    EXPECT_TRUE(files.appendOutput);
    EXPECT_EQ(files.error, L"err.txt");
    EXPECT_FALSE(files.appendError) << "only exactly \"yes\" appends";
    EXPECT_EQ(arguments,
              (std::vector<std::wstring>{L"command", L"line", L"-open", L"My File.txt", L"from-env"}));
}

TEST(AssembleVmOptions, LeavesUnsetFileSettingsEmptyAndConvertsToAnsi) {
    e2e::WesternThreadLocale locale;
    OwnSettingsFile settings(
        L"[Class Path]\r\nClass Path=C:\\x.jar\r\n"
        L"[Java Runtime Environment]\r\nVirtual Machine Parameters=-Duser=J\u00f6rg -Dcity=\u4e2d\r\n");
    VmSession vm;
    std::vector<std::wstring> arguments{L"only"};
    JavaOutputFiles files{L"stale", L"stale", true, true};
    ClassArchive archive;
    ASSERT_EQ(AssembleVmOptions(*MainSettingsReader(), OwnSettingsFile::ProgramPath(), vm, arguments, files, archive,
                                ClassArchiveRequest{}),
              OptionAssembly::Complete);
    EXPECT_EQ(vm.options, (std::vector<std::string>{"-Djava.class.path=C:\\x.jar;", "-Duser=J\xf6rg", "-Dcity=?"}));
    EXPECT_EQ(vm.javaThreadStackSize, 0u);
    EXPECT_TRUE(files.output.empty());
    EXPECT_FALSE(files.appendOutput);
    EXPECT_TRUE(files.error.empty());
    EXPECT_FALSE(files.appendError);
    EXPECT_EQ(arguments, std::vector<std::wstring>{L"only"});
}

}  // namespace
