// Finding the main class both ways and calling main, against HotSpot.
#include "host_seams.h"
#include "host_vm.h"

#include "jni/main_class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace tavo::jni;

namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// The names the launcher asked the boot loader for.
std::vector<std::string> bootLoaderNames;

jclass JNICALL RecordingBootLoader(JNIEnv* env, const char* name) {
    bootLoaderNames.push_back(name);
    return host::BootLoader()(env, name);
}

TEST(MainCallTest, MainReceivesTheArgumentsExactly) {
    std::vector<std::wstring> many;
    for (int i = 0; i < 40; ++i) many.push_back(L"argument " + std::to_wstring(i));
    const std::vector<std::vector<std::wstring>> cases = {
        {},
        {L"plain", L"", L"two words", L"\"quoted\"", L"back\\slash", L"-nosplash"},
        // Latin-1, beyond Latin-1 (outside most ANSI code pages), CJK.
        {L"Gr\x00FC\x00DF" L"e", L"\x20AC \x0142\x00F3" L"d\x017A", L"\x65E5\x672C\x8A9E"},
        // Beyond U+FFFF: surrogate pairs.
        {L"\xD83D\xDE00 smile", L"\xD801\xDC37", L"a\xD834\xDD1E" L"b"},
        many,
    };
    JNIEnv* env = host::SharedEnv();
    for (const std::vector<std::wstring>& arguments : cases) {
        host::LocalFrame frame(env);
        host::ForgetResult("ArgsApp");
        MainCall call;
        ASSERT_TRUE(PrepareMainCall(env, host::BootLoader(), L"hosttest/ArgsApp", arguments, call));
        CallMain(env, call);
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(host::ReadResult("ArgsApp"), host::DescribedArguments(arguments));
    }
    EXPECT_TRUE(host::TakeReportedMessages().empty());
}

TEST(MainClassTest, TheLookupIsTraced) {
    JNIEnv* env = host::SharedEnv();
    host::LocalFrame frame(env);
    host::SetTracing(true);
    EXPECT_NE(FindMainClass(env, host::BootLoader(), L"hosttest.ArgsApp"), nullptr);
    EXPECT_EQ(FindMainClass(env, nullptr, L"hosttest/Gone"), nullptr);
    host::SetTracing(false);
    EXPECT_NE(FindMainClass(env, host::BootLoader(), L"hosttest/ArgsApp"), nullptr);
    host::TakeReportedMessages();
    EXPECT_EQ(host::TakeTraceLines(),
              (std::vector<std::wstring>{
                  L"main class \"hosttest.ArgsApp\": looking it up through the runtime's launcher helper",
                  L"main class \"hosttest.ArgsApp\": found",
                  L"main class \"hosttest/Gone\": looking it up with FindClass",
                  L"main class \"hosttest/Gone\": not found"}));
}

TEST(MainClassTest, FoundThroughTheLauncherHelperAndThroughFindClass) {
    JNIEnv* env = host::SharedEnv();
    host::LocalFrame frame(env);
    jclass expected = env->FindClass("hosttest/ArgsApp");
    ASSERT_NE(expected, nullptr);

    bootLoaderNames.clear();
    jclass helperFound = FindMainClass(env, &RecordingBootLoader, L"hosttest/ArgsApp");
    EXPECT_EQ(bootLoaderNames, std::vector<std::string>{"sun/launcher/LauncherHelper"});
    EXPECT_TRUE(helperFound && env->IsSameObject(helperFound, expected));
    EXPECT_FALSE(env->ExceptionCheck());

    jclass nameFound = FindMainClass(env, nullptr, L"hosttest/ArgsApp");
    EXPECT_TRUE(nameFound && env->IsSameObject(nameFound, expected));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(host::TakeReportedMessages().empty());
}

// What a lookup that fails leaves behind, in a process of its own: the
// helper of a real VM ends the process itself, through the exit hook, which
// then shows why (the lookup is still marked running).
struct LookupFailure {
    const char* name;
    const wchar_t* mainClass;
    bool helper;
    int exitCode;
    // Lines on stderr, in this order.
    std::vector<std::string> printed;
    // The one of the main class messages that is shown.
    int shown;
};

class MainLookupFailureTest : public ::testing::TestWithParam<LookupFailure> {};

TEST_P(MainLookupFailureTest, PrintsShowsAndEndsAsTheLauncherExpects) {
    const LookupFailure& failure = GetParam();
    std::string pattern;
    for (const std::string& line : failure.printed) pattern += (pattern.empty() ? "" : ".*") + line;
    std::vector<::testing::Matcher<const std::string&>> others;
    for (int id : {211, 215, 216})
        if (id != failure.shown) others.push_back(Not(HasSubstr("message " + std::to_string(id))));
    EXPECT_EXIT(
        {
            JNIEnv* env = host::SharedEnv();
            MainCall call;
            const bool prepared =
                PrepareMainCall(env, failure.helper ? host::BootLoader() : nullptr, failure.mainClass, {}, call);
            std::fprintf(stderr, "prepared: %d, pending: %d\n", prepared, env->ExceptionCheck());
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(failure.exitCode),
        AllOf(ContainsRegex(pattern), HasSubstr("message " + std::to_string(failure.shown)), others[0], others[1]));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainLookupFailureTest,
    ::testing::Values(
        // FindClass: the exception printed, then message 215 with the name as
        // written, nothing left pending.
        LookupFailure{"MissingClass", L"hosttest.Gone", false, 0,
                      {"java.lang.NoClassDefFoundError: hosttest/Gone", "message 215: hosttest\\.Gone\n",
                       "prepared: 0, pending: 0"},
                      215},
        LookupFailure{"MissingClassBeyondAscii", L"hosttest/Gr\x00F6\x00DF" L"enrechner", false, 0,
                      {"NoClassDefFoundError", "message 215: hosttest/Gr\xC3\xB6\xC3\x9F" "enrechner\n",
                       "prepared: 0, pending: 0"},
                      215},
        // A missing main leaves NoSuchMethodError: printed, then message 216.
        LookupFailure{"MissingMain", L"hosttest/NoMainApp", false, 0,
                      {"Exception in thread \"main\" java.lang.NoSuchMethodError: "
                       "static Lhosttest/NoMainApp;.main\\(\\[Ljava/lang/String;\\)V",
                       "message 216", "prepared: 0, pending: 0"},
                      216},
        // The helper of a real VM reports either itself and calls System.exit(1);
        // the hook then shows the matching message.
        LookupFailure{"MissingClassHelper", L"hosttest.Gone", true, 1,
                      {"Error: Could not find or load main class hosttest.Gone", "exit hook: 1\n",
                       "message 215: hosttest\\.Gone\n"},
                      215},
        LookupFailure{"MissingClassBeyondAsciiHelper", L"hosttest/Gr\x00F6\x00DF" L"enrechner", true, 1,
                      {"Error: Could not find or load main class hosttest.Gr", "exit hook: 1\n",
                       "message 215: hosttest/Gr\xC3\xB6\xC3\x9F" "enrechner\n"},
                      215},
        LookupFailure{"MissingMainHelper", L"hosttest/NoMainApp", true, 1,
                      {"Error: Main method not found in class hosttest.NoMainApp", "exit hook: 1\n",
                       "message 216"},
                      216},
        LookupFailure{"InstanceMainHelper", L"hosttest.InstanceMainApp", true, 1,
                      {"Error: Main method is not static in class hosttest.InstanceMainApp", "exit hook: 1\n",
                       "message 216"},
                      216},
        // A main that does not return void is no usable main either.
        LookupFailure{"IntMainHelper", L"hosttest.IntMainApp", true, 1,
                      {"Error: Main method must return a value of type void in class hosttest.IntMainApp",
                       "exit hook: 1\n", "message 216"},
                      216},
        // Refusals of classes that load and have a usable main: the helper's
        // reason is printed, and 211 names the class as written, sending
        // nobody looking for a missing main.
        LookupFailure{"JavaFxApplicationWithoutJavaFxHelper", L"hosttest.FxApp", true, 1,
                      {"Error: JavaFX runtime components are missing", "exit hook: 1\n",
                       "message 211: hosttest\\.FxApp\n"},
                      211},
        LookupFailure{"SignatureTypeMissingHelper", L"hosttest/UnlinkedApp", true, 1,
                      {"Error: Unable to initialize main class hosttest.UnlinkedApp",
                       "Caused by: java.lang.NoClassDefFoundError: hosttest/Unlinked", "exit hook: 1\n",
                       "message 211: hosttest/UnlinkedApp\n"},
                      211},
        // Its superclass missing, the class does not load at all.
        LookupFailure{"SuperclassMissingHelper", L"hosttest.OrphanApp", true, 1,
                      {"Error: Could not find or load main class hosttest.OrphanApp",
                       "Caused by: java.lang.NoClassDefFoundError: hosttest/Unlinked", "exit hook: 1\n",
                       "message 215: hosttest\\.OrphanApp\n"},
                      215}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the helper has handed out the class, an exit of the application is
// its own: no message.
TEST(MainCallTest, SystemExitReachesTheExitHookWithItsCode) {
    EXPECT_EXIT(
        {
            JNIEnv* env = host::SharedEnv();
            MainCall call;
            if (PrepareMainCall(env, host::BootLoader(), L"hosttest/ExitApp", {}, call)) CallMain(env, call);
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(7), AllOf(HasSubstr("exit hook: 7\n"), Not(HasSubstr("message "))));
}

}  // namespace
