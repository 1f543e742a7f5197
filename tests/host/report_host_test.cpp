// The stack trace text of an uncaught exception, the redirection of the
// standard streams and System.exit(-1) from the launcher, against HotSpot.
#include "host_vm.h"

#include "jni/main_class.h"
#include "jni/stack_trace_text.h"
#include "jni/stream_redirect.h"
#include "jni/system_exit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace tavo::jni;

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// Runs main of the class; false when it could not be called. An exception
// it throws stays pending.
bool RunMain(JNIEnv* env, const wchar_t* mainClass, const std::vector<std::wstring>& arguments = {}) {
    MainCall call;
    if (!PrepareMainCall(env, nullptr, mainClass, arguments, call)) return false;
    CallMain(env, call);
    return true;
}

// ThrowApp wrote what Java's own printStackTrace prints for the exception:
// the launcher's text is the same, message outside ASCII and beyond U+FFFF
// included.
TEST(StackTraceTextTest, EqualsWhatPrintStackTracePrints) {
    JNIEnv* env = host::SharedEnv();
    for (const bool uncaught : {false, true}) {
        SCOPED_TRACE(uncaught ? "TakeUncaughtStackTrace" : "GetStackTraceText");
        host::LocalFrame frame(env);
        host::ForgetResult("ThrowApp");
        ASSERT_TRUE(RunMain(env, L"hosttest/ThrowApp"));
        jthrowable thrown = env->ExceptionOccurred();
        ASSERT_NE(thrown, nullptr);
        if (!uncaught) env->ExceptionClear();
        const std::wstring text = uncaught ? TakeUncaughtStackTrace(env, thrown) : GetStackTraceText(env, thrown);
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_EQ(host::Utf8(text), host::ReadResult("ThrowApp"));
        EXPECT_NE(text.find(L"Gr\x00F6\x00DF" L"e \x20AC \xD83D\xDE00 For input string"), std::wstring::npos);
    }
}

// Both streams redirected in a process of its own, before PrintApp runs.
void RunRedirected(const std::string& out, const std::string& err, bool append) {
    EXPECT_EXIT(
        {
            JNIEnv* env = host::SharedEnv();
            const bool redirected = RedirectStandardOutput(env, std::wstring(out.begin(), out.end()), append) &&
                                    RedirectStandardError(env, std::wstring(err.begin(), err.end()), append);
            const bool ran = RunMain(env, L"hosttest/PrintApp", {L"x"});
            std::_Exit(redirected && ran && !env->ExceptionCheck() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StreamRedirectTest, TheStreamsLandInTheNamedFilesTruncatedOrAppended) {
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "append" : "truncate");
        const std::string out = host::OutputPath("redirected-out.txt");
        const std::string err = host::OutputPath("redirected-err.txt");
        for (const std::string& path : {out, err}) std::ofstream(path, std::ios::binary) << "old\n";
        RunRedirected(out, err, append);
        const std::string kept = append ? "old\n" : "";
        EXPECT_EQ(host::ReadFile(out), kept + "out: x Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n");
        EXPECT_EQ(host::ReadFile(err), kept + "err: x Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\n");
    }
}

// The FileNotFoundException is printed on the error stream that stays, and
// the application's output goes there too.
TEST(StreamRedirectTest, AFileThatCannotBeOpenedLeavesTheStreamInPlace) {
    EXPECT_EXIT(
        {
            JNIEnv* env = host::SharedEnv();
            const bool redirected = RedirectStandardError(env, L"/nonexistent-folder/err.txt", false);
            std::fprintf(stderr, "redirected: %d, pending: %d\n", redirected, env->ExceptionCheck());
            std::fflush(stderr);
            RunMain(env, L"hosttest/PrintApp", {L"x"});
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        ContainsRegex("java.io.FileNotFoundException: /nonexistent-folder/err.txt.*redirected: 0, pending: 0.*"
                      "err: x Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"));
}

TEST(SystemExitTest, CallSystemExitEndsTheProcessWithMinusOneThroughTheHook) {
    EXPECT_EXIT(
        {
            // It does not return; the exit below is what a failed call would reach.
            static_cast<void>(CallSystemExit(host::SharedEnv()));
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(255), HasSubstr("exit hook: -1\n"));
}

}  // namespace
