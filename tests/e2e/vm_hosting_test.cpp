// The launcher hosts the VM: its options, creation failures, the entry
// points it needs, the main class and its arguments.
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using e2e::RunOptions;
using e2e::VmScenario;
using testvm::Variant;

constexpr DWORD kFailed = 0xFFFFFFFFu;

std::vector<std::wstring> ArgumentsOf(const testvm::Record& record) {
    std::vector<std::wstring> values;
    for (long long i = 0; i < record.Number(L"count"); ++i) values.push_back(record.Get(L"arg" + std::to_wstring(i)));
    return values;
}

// What a text becomes after a round trip through the ANSI code page: a
// character it lacks becomes its default character, never a look-alike.
std::wstring ThroughAnsi(const std::wstring& text) {
    char narrow[512];
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
    wchar_t wide[512];
    MultiByteToWideChar(CP_ACP, 0, narrow, size, wide, 512);
    return wide;
}

// A message text with its placeholders (%s, %d) filled in order.
std::wstring Formatted(unsigned id, const std::wstring& first, const std::wstring& second = L"") {
    std::wstring text = e2e::LauncherMessage(id);
    size_t position = 0;
    for (const std::wstring* argument : {&first, &second}) {
        position = text.find(L'%', position);
        if (position == std::wstring::npos) break;
        text.replace(position, 2, *argument);
        position += argument->size();
    }
    return text;
}

void ExpectCleanLog(const VmScenario& vm) {
    EXPECT_EQ(vm.Violations(), L"");
    EXPECT_EQ(vm.Log().Describe(L"UNEXPECTED"), L"");
}

TEST(VmHostingTest, MainReceivesTheArgumentsThenTheCmdTokens) {
    VmScenario vm;
    vm.Configure(L"", L"Cmd=-open \"My File.txt\" \"\" %TAVO_TEST_WORD%\r\n");
    RunOptions options;
    // Greek and an emoji: outside the ANSI code page and beyond U+FFFF.
    const std::wstring unusual = L"\u03a9mega-\U0001F600";
    options.arguments = L"one \"two words\" -nosplash " + unusual;
    options.environment = {{L"TAVO_TEST_WORD", L"expanded"}};
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    const auto args = vm.Log().First(L"ARGS");
    ASSERT_TRUE(args);
    EXPECT_EQ(ArgumentsOf(*args), (std::vector<std::wstring>{L"one", L"two words", L"-nosplash", unusual, L"-open",
                                                              L"My File.txt", L"expanded"}));
    ExpectCleanLog(vm);
}

// A VM library's dependencies come from its runtime: a copy beside the
// executable (a product unpacked into a downloads folder) or in the current
// directory is never loaded in its place.
TEST(VmHostingTest, TheVmLibrarysDependenciesComeFromTheRuntimeOnly) {
    VmScenario vm(Variant::WithDependency);
    vm.Configure();
    vm.script.WatchModule(L"recorddep.dll").WatchAtCreate();
    e2e::TempFolder current;
    const std::wstring runtimeBin = vm.vmPath.substr(0, vm.vmPath.rfind(L"\\client\\") + 1);
    const std::wstring copies[] = {runtimeBin, vm.launcher.Folder().Path(), current.Path()};
    for (const std::wstring& folder : copies)
        e2e::CopyFileTo(std::wstring(testpaths::kBinDir) + L"\\recorddep.dll", folder + L"recorddep.dll");
    RunOptions options;
    options.currentDirectory = current.Path();
    const e2e::RunResult result = vm.Run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    const testvm::Log log = vm.Log();
    const auto module = log.First(L"MODULE");
    ASSERT_TRUE(module);
    EXPECT_EQ(module->Get(L"loaded"), L"true");
    EXPECT_EQ(CompareStringOrdinal(module->Get(L"path").c_str(), -1, (runtimeBin + L"recorddep.dll").c_str(), -1, TRUE),
              CSTR_EQUAL)
        << module->Get(L"path");
    // Each copy that was loaded anywhere left its log.
    const bool expected[] = {true, false, false};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetFileAttributesW((copies[i] + L"recorddep.log").c_str()) != INVALID_FILE_ATTRIBUTES, expected[i])
            << copies[i];
    EXPECT_TRUE(log.First(L"ARGS"));
    ExpectCleanLog(vm);
}

TEST(VmHostingTest, NoArgumentsGiveAnEmptyArray) {
    VmScenario vm;
    vm.Configure();
    EXPECT_EQ(vm.Run().exitCode, 0u);
    const auto args = vm.Log().First(L"ARGS");
    ASSERT_TRUE(args);
    EXPECT_EQ(args->Get(L"count"), L"0");
    ExpectCleanLog(vm);
}

TEST(VmHostingTest, OptionsInOrderInTheAnsiCodePageWithTheHooksLast) {
    VmScenario vm;
    const std::wstring umlauts = L"-Dgreeting=Gr\u00fc\u00dfe \u03a9";
    vm.Configure(L"Library Path=native;\r\nVirtual Machine Parameters=-Xmx64m \"" + umlauts + L"\" -Dhome=%TAVO_JVM_HOME%\r\n");
    EXPECT_EQ(vm.Run().exitCode, 0u);
    const testvm::Log log = vm.Log();
    std::vector<std::wstring> strings, hooks;
    for (const testvm::Record& option : log.All(L"OPTION")) {
        strings.push_back(option.Get(L"string"));
        hooks.push_back(option.Get(L"extraInfo"));
    }
    ASSERT_EQ(strings.size(), 7u) << log.Describe(L"OPTION");
    EXPECT_EQ(strings[0].rfind(L"-Djava.library.path=native;" + vm.launcher.Folder().Path() + L";.;", 0), 0u) << strings[0];
    EXPECT_EQ(strings[1], L"-Djava.class.path=" + vm.launcher.Folder() / L"app.jar;");
    EXPECT_EQ(strings[2], L"-Xmx64m");
    EXPECT_EQ(strings[3], ThroughAnsi(umlauts));
    EXPECT_EQ(strings[4], L"-Dhome=" + vm.launcher.Folder() / L"jre");
    EXPECT_EQ(strings[5], L"abort");
    EXPECT_EQ(strings[6], L"exit");
    EXPECT_EQ(hooks, (std::vector<std::wstring>{L"null", L"null", L"null", L"null", L"null", L"set", L"set"}));
    const auto create = log.First(L"JNI_CreateJavaVM");
    ASSERT_TRUE(create);
    EXPECT_EQ(create->Get(L"nOptions"), L"7");
    EXPECT_EQ(create->Get(L"ignoreUnrecognized"), L"false");
    EXPECT_EQ(create->Number(L"version"), 0x00010002);
    ExpectCleanLog(vm);
}

struct CreationFailure {
    const char* name;
    int reject;  // 0: the script's creation result instead
    int code;
    unsigned reason;  // 0: no reason text
};

class VmCreationFailureTest : public ::testing::TestWithParam<CreationFailure> {};

TEST_P(VmCreationFailureTest, ShowsTheJniMessageWithTheReason) {
    VmScenario vm;
    vm.Configure(L"Virtual Machine Parameters=-Xfancy\r\n");
    if (GetParam().reject) {
        vm.script.Reject(L"-Xfancy").RejectResult(GetParam().code);
    } else {
        vm.script.CreateResult(GetParam().code);
    }
    const e2e::RunResult result = vm.Run();
    EXPECT_EQ(result.exitCode, kFailed);
    const std::wstring reason = GetParam().reason ? e2e::LauncherMessage(GetParam().reason) : L"";
    EXPECT_EQ(result.MessageTexts(),
              std::vector<std::wstring>{Formatted(kMsgJniError, e2e::LauncherMessage(kMsgCannotCreateVm), reason)});
    EXPECT_FALSE(vm.Log().First(L"ARGS"));
    ExpectCleanLog(vm);
}

INSTANTIATE_TEST_SUITE_P(Cases, VmCreationFailureTest,
                         ::testing::Values(CreationFailure{"rejected", 1, -6, kMsgReasonInvalidArguments},
                                           CreationFailure{"memory", 1, -4, kMsgReasonNoMemory},
                                           CreationFailure{"unknown", 0, -1, kMsgReasonUnknown},
                                           CreationFailure{"exists", 0, -5, kMsgReasonVmExists},
                                           CreationFailure{"other", 0, 99, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VmHostingTest, ALibraryWithoutARequiredExportShowsMessage202) {
    for (Variant variant : {Variant::NoCreate, Variant::NoDefaults}) {
        VmScenario vm(variant);
        vm.Configure();
        const e2e::RunResult result = vm.Run();
        EXPECT_EQ(result.exitCode, kFailed);
        ASSERT_EQ(result.messageBoxes.size(), 1u);
        const std::wstring expected = Formatted(kMsgWindowsError, e2e::LauncherMessage(kMsgNoCreateJavaVm), L"");
        const std::wstring& text = result.messageBoxes[0].text;
        // The error number is the one GetProcAddress left (127 under Wine and Windows).
        EXPECT_EQ(text.substr(0, text.find(L"= ") + 2), expected.substr(0, expected.find(L"= ") + 2));
        EXPECT_EQ(text.substr(text.find(L"= ") + 2), L"127).\n");
        EXPECT_FALSE(vm.Log().First(L"JNI_CreateJavaVM"));
    }
}

TEST(MainClassTest, FoundByTheLauncherHelperWithTheDottedName) {
    VmScenario vm;
    vm.script.LauncherHelper();
    vm.Configure();
    EXPECT_EQ(vm.Run().exitCode, 0u);
    const testvm::Log log = vm.Log();
    std::optional<testvm::Record> call, forName;
    for (const testvm::Record& record : log.All(L"CallStaticObjectMethodV")) {
        if (record.Get(L"method") == L"checkAndLoadMain") call = record;
        if (record.Get(L"method") == L"forName") forName = record;
    }
    ASSERT_TRUE(call) << log.Describe(L"CallStaticObjectMethodV");
    // Before it, the class is loaded the way the helper loads it (not
    // initialised), to know what a failing helper would mean.
    ASSERT_TRUE(forName) << log.Describe(L"CallStaticObjectMethodV");
    EXPECT_EQ(forName->Get(L"arg0"), L"\"com.example.App\"");
    EXPECT_EQ(forName->Get(L"arg1"), L"false");
    EXPECT_EQ(call->Get(L"arg0"), L"true");
    EXPECT_EQ(call->Get(L"arg1"), L"1");
    EXPECT_EQ(call->Get(L"arg2"), L"\"com.example.App\"");
    for (const testvm::Record& find : log.All(L"FindClass")) EXPECT_NE(find.Get(L"name"), L"com/example/App");
    EXPECT_TRUE(log.First(L"ARGS"));
    ExpectCleanLog(vm);
}

TEST(MainClassTest, FoundWithFindClassInSlashFormWithoutTheHelper) {
    // Without the export, and with the export but a VM that has no helper class.
    for (Variant variant : {Variant::NoBootLoader, Variant::Full}) {
        VmScenario vm(variant);
        vm.Configure();
        EXPECT_EQ(vm.Run().exitCode, 0u);
        const testvm::Log log = vm.Log();
        EXPECT_EQ(log.Count(L"JVM_FindClassFromBootLoader"), variant == Variant::Full ? 1u : 0u);
        bool foundMain = false;
        for (const testvm::Record& find : log.All(L"FindClass")) foundMain |= find.Get(L"name") == L"com/example/App";
        EXPECT_TRUE(foundMain) << log.Describe(L"FindClass");
        EXPECT_TRUE(log.First(L"ARGS"));
        ExpectCleanLog(vm);
    }
}

// A start whose main class cannot be used: the VM prints why on its error
// stream, and the user sees the launcher's message. Through the runtime's
// launcher helper, the helper ends the process with 1 (System.exit) and the
// message comes first; through FindClass the start fails with -1. The message
// names what the class lacks: 215 when it does not load, 216 when it has no
// usable main, else 211 with the name as written.
struct MainClassFailure {
    const char* name;
    Variant variant;           // Full: with the launcher helper
    const wchar_t* mainClass;  // "Main Class" as written
    enum Layout {
        Present,
        WithoutMain,
        InstanceMain,
        IntMain,
        OnlyOtherJars,
        JavaFxApplication,  // extends JavaFX's Application, whose class is on the class path
        SignatureUnlinked,  // a method signature names a class that is not there
        SuperclassMissing,
    } layout;
    DWORD exitCode;
    unsigned message;
    std::vector<std::wstring> printed;  // the VM's error stream, all of it
};

// The scripted class com/example/App laid out as the case says, and the
// settings naming the case's main class.
void LayOut(VmScenario& vm, const MainClassFailure& c) {
    vm.script = testvm::Script();
    if (c.variant == Variant::Full) vm.script.LauncherHelper();
    if (c.layout == MainClassFailure::JavaFxApplication) vm.script.Class(L"javafx/application/Application");
    vm.script.Class(L"com/example/App");
    switch (c.layout) {
        case MainClassFailure::WithoutMain:
            break;
        case MainClassFailure::InstanceMain:
            vm.script.InstanceMain().RecordArgs();
            break;
        case MainClassFailure::IntMain:
            vm.script.IntMain().RecordArgs();
            break;
        case MainClassFailure::JavaFxApplication:
            vm.script.Extends(L"javafx/application/Application").Main().RecordArgs();
            break;
        case MainClassFailure::SignatureUnlinked:
            vm.script.Unlinked(L"com/example/Gone").Main().RecordArgs();
            break;
        case MainClassFailure::SuperclassMissing:
            vm.script.Extends(L"com/example/Gone").Main().RecordArgs();
            break;
        default:
            vm.script.Main().RecordArgs();
    }
    std::wstring ini = vm.IniText();
    ini.replace(ini.find(L"com.example.App"), 15, c.mainClass);
    if (c.layout == MainClassFailure::OnlyOtherJars) {
        // The jar of the main class is missing; another one is there.
        ini.replace(ini.find(L"\\app.jar"), 8, L"\\lib\\util.jar;\\main.jar");
        testvm::WriteJar(vm.launcher.Folder() / L"lib\\util.jar", {L"com/example/Util"});
    }
    vm.launcher.WriteIni(ini);
}

class MainClassFailureTest : public testing::TestWithParam<MainClassFailure> {};

TEST_P(MainClassFailureTest, TheUserSeesWhyAndTheStartEnds) {
    const MainClassFailure& c = GetParam();
    VmScenario vm(c.variant);
    LayOut(vm, c);
    const e2e::RunResult result = vm.Run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, c.exitCode);
    const std::wstring shown =
        c.message == kMsgNoMainMethod ? e2e::LauncherMessage(kMsgNoMainMethod) : Formatted(c.message, c.mainClass);
    EXPECT_EQ(result.MessageTexts(), std::vector<std::wstring>{shown});
    const testvm::Log log = vm.Log();
    EXPECT_EQ(log.Texts(L"ERR"), c.printed);
    EXPECT_FALSE(log.First(L"ARGS"));
    if (c.variant == Variant::Full) {
        // The helper ended the VM: no second try through FindClass.
        ASSERT_TRUE(log.First(L"EXIT"));
        EXPECT_EQ(log.First(L"EXIT")->Get(L"exitHook"), L"true");
        for (const testvm::Record& find : log.All(L"FindClass"))
            EXPECT_EQ(find.Get(L"name").find(L"com/example/"), std::wstring::npos) << find.Line();
    }
    ExpectCleanLog(vm);
}

const std::vector<std::wstring> kGoneThroughHelper = {L"Error: Could not find or load main class com.example.Gone",
                                                      L"Caused by: java.lang.ClassNotFoundException: com.example.Gone"};
// A name beyond ASCII, outside the INI's code page when read as UTF-8 bytes.
const std::wstring kSizeCalculator = L"com.example.Gr\x00F6\x00DF" L"enrechner";

INSTANTIATE_TEST_SUITE_P(
    Cases, MainClassFailureTest,
    testing::Values(
        MainClassFailure{"HelperMissingClass", Variant::Full, L"com.example.Gone", MainClassFailure::Present, 1, kMsgMainClassNotFound,
                         kGoneThroughHelper},
        MainClassFailure{"HelperMissingClassInSlashForm", Variant::Full, L"com/example/Gone",
                         MainClassFailure::Present, 1, kMsgMainClassNotFound, kGoneThroughHelper},
        MainClassFailure{"HelperJarMissing", Variant::Full, L"com.example.App", MainClassFailure::OnlyOtherJars, 1,
                         kMsgMainClassNotFound,
                         {L"Error: Could not find or load main class com.example.App",
                          L"Caused by: java.lang.ClassNotFoundException: com.example.App"}},
        MainClassFailure{"HelperClassBeyondAscii", Variant::Full, kSizeCalculator.c_str(), MainClassFailure::Present, 1,
                         kMsgMainClassNotFound,
                         {L"Error: Could not find or load main class " + kSizeCalculator,
                          L"Caused by: java.lang.ClassNotFoundException: " + kSizeCalculator}},
        MainClassFailure{"HelperWithoutMain", Variant::Full, L"com.example.App", MainClassFailure::WithoutMain, 1, kMsgNoMainMethod,
                         {L"Error: Main method not found in class com.example.App, please define the main method as:",
                          L"   public static void main(String[] args)",
                          L"or a JavaFX application class must extend javafx.application.Application"}},
        MainClassFailure{"HelperInstanceMain", Variant::Full, L"com.example.App", MainClassFailure::InstanceMain, 1,
                         kMsgNoMainMethod,
                         {L"Error: Main method is not static in class com.example.App, please define the main method as:",
                          L"   public static void main(String[] args)"}},
        MainClassFailure{"HelperMainNotVoid", Variant::Full, L"com.example.App", MainClassFailure::IntMain, 1, kMsgNoMainMethod,
                         {L"Error: Main method must return a value of type void in class com.example.App, please ",
                          L"define the main method as:", L"   public static void main(String[] args)"}},
        MainClassFailure{"HelperJavaFxWithoutJavaFx", Variant::Full, L"com.example.App",
                         MainClassFailure::JavaFxApplication, 1, kMsgCannotLoadMainClass,
                         {L"Error: JavaFX runtime components are missing, and are required to run this application"}},
        MainClassFailure{"HelperSignatureUnlinked", Variant::Full, L"com/example/App",
                         MainClassFailure::SignatureUnlinked, 1, kMsgCannotLoadMainClass,
                         {L"Error: Unable to initialize main class com.example.App",
                          L"Caused by: java.lang.NoClassDefFoundError: com/example/Gone"}},
        MainClassFailure{"HelperSuperclassMissing", Variant::Full, L"com.example.App",
                         MainClassFailure::SuperclassMissing, 1, kMsgMainClassNotFound,
                         {L"Error: Could not find or load main class com.example.App",
                          L"Caused by: java.lang.NoClassDefFoundError: com/example/Gone"}},
        MainClassFailure{"FindClassMissingClass", Variant::NoBootLoader, L"com.example.Gone",
                         MainClassFailure::Present, kFailed, kMsgMainClassNotFound,
                         {L"Exception in thread \"main\" java.lang.NoClassDefFoundError: com/example/Gone"}},
        MainClassFailure{"FindClassJarMissing", Variant::NoBootLoader, L"com.example.App",
                         MainClassFailure::OnlyOtherJars, kFailed, kMsgMainClassNotFound,
                         {L"Exception in thread \"main\" java.lang.NoClassDefFoundError: com/example/App"}},
        MainClassFailure{"FindClassClassBeyondAscii", Variant::NoBootLoader, kSizeCalculator.c_str(),
                         MainClassFailure::Present, kFailed, kMsgMainClassNotFound,
                         {L"Exception in thread \"main\" java.lang.NoClassDefFoundError: "
                          L"com/example/Gr\x00F6\x00DF" L"enrechner"}},
        MainClassFailure{"FindClassWithoutMain", Variant::NoBootLoader, L"com.example.App",
                         MainClassFailure::WithoutMain, kFailed, kMsgNoMainMethod,
                         {L"Exception in thread \"main\" java.lang.NoSuchMethodError: "
                          L"static Lcom/example/App;.main([Ljava/lang/String;)V"}},
        MainClassFailure{"FindClassInstanceMain", Variant::NoBootLoader, L"com.example.App",
                         MainClassFailure::InstanceMain, kFailed, kMsgNoMainMethod,
                         {L"Exception in thread \"main\" java.lang.NoSuchMethodError: "
                          L"static Lcom/example/App;.main([Ljava/lang/String;)V"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A class that a class path folder holds (com\example\App.class below it) is
// found as one in a jar is.
TEST(MainClassTest, FoundInAClassPathFolder) {
    for (Variant variant : {Variant::Full, Variant::NoBootLoader}) {
        VmScenario vm(variant);
        if (variant == Variant::Full) vm.script.LauncherHelper();
        std::wstring ini = vm.IniText();
        ini.replace(ini.find(L"\\app.jar"), 8, L"\\classes");
        vm.launcher.WriteIni(ini);
        vm.launcher.WriteFile(L"classes\\com\\example\\App.class", L"");
        const e2e::RunResult result = vm.Run();
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_TRUE(result.messageBoxes.empty());
        EXPECT_TRUE(vm.Log().First(L"ARGS"));
        ExpectCleanLog(vm);
    }
}

TEST(MainClassTest, ClassWithoutMainAndNoPendingErrorShowsMessage216) {
    VmScenario vm;
    vm.script = testvm::Script();
    vm.script.QuietMethodLookup().Class(L"com/example/App");
    vm.Configure();
    const e2e::RunResult result = vm.Run();
    EXPECT_EQ(result.exitCode, kFailed);
    EXPECT_EQ(result.MessageTexts(), std::vector<std::wstring>{e2e::LauncherMessage(kMsgNoMainMethod)});
    ExpectCleanLog(vm);
}

TEST(MainClassTest, UncaughtExceptionOfMainIsReportedByTheVmAndTheRunSucceeds) {
    VmScenario vm;
    vm.script.Throw(L"java/lang/IllegalStateException", std::wstring(L"boom"), {L"com.example.App.main(App.java:7)"});
    vm.Configure();
    const e2e::RunResult result = vm.Run();
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messageBoxes.empty());
    const std::vector<std::wstring> printed = vm.Log().Texts(L"ERR");
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), L"Exception in thread \"main\" java.lang.IllegalStateException: boom");
    ExpectCleanLog(vm);
}

}  // namespace
