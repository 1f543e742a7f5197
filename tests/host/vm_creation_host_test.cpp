// Creating HotSpot with the options the launcher writes, and the abort hook,
// each in a process of its own: a process hosts one VM.
#include "host_vm.h"

#include "jni/jdk11_init_args.h"
#include "jni/vm_init_args.h"
#include "text/jvm/memory_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tavo::text;
using namespace tavo::jni;

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// The options are ASCII; the launcher's conversion to the ANSI code page
// leaves them as they are.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

void ExpectCreation(const std::vector<std::string>& options, const std::string& printed) {
    EXPECT_EXIT(
        {
            JavaVM* vm = nullptr;
            JNIEnv* env = nullptr;
            const jint result = host::CreateVm(options, &vm, &env);
            std::fprintf(stderr, "JNI_CreateJavaVM: %d\n", static_cast<int>(result));
            std::fflush(stderr);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), HasSubstr(printed));
}

TEST(VmCreationTest, TheLaunchersMemoryAndStackOptionsAreAccepted) {
    MemoryFigures figures;
    figures.totalPhysical = 8ull << 30;
    figures.availableVirtual = 2ull << 30;
    std::vector<std::string> options = host::BaseOptions();
    for (const wchar_t* token : {L"-Xmx25:64:1024P", L"-Xms5:16:256P", L"-Xss1:1:1T"}) {
        options.push_back(Narrow(ComputeMemoryOption(token, figures)));
        EXPECT_EQ(options.back().back(), 'K') << options.back();
    }
    options.push_back("-Xss512k");
    ExpectCreation(options, "JNI_CreateJavaVM: 0\n");
}

TEST(VmCreationTest, AnOptionTheVmDoesNotKnowFailsCreation) {
    std::vector<std::string> options = host::BaseOptions();
    options.push_back("-Xunknown");
    ExpectCreation(options, "JNI_CreateJavaVM: -1\n");
}

// HotSpot no longer supports JNI 1.1 (JNI_ERR, the version raised to 1.2)
// but still fills in javaStackSize, which the launcher takes for the Java
// thread when no -Xss is given.
TEST(VmCreationTest, TheLibraryReportsItsDefaultJavaStackSize) {
    // ThreadStackSize of HotSpot on Linux x86-64.
    EXPECT_EQ(DefaultJavaStackSize(&JNI_GetDefaultJavaVMInitArgs), 1024u * 1024u);
    JDK1_1InitArgs arguments = {};
    arguments.version = JNI_VERSION_1_1;
    EXPECT_EQ(JNI_GetDefaultJavaVMInitArgs(&arguments), JNI_ERR);
    EXPECT_EQ(arguments.version, JNI_VERSION_1_2);
}

// A broken JNI rule that checked mode cannot let pass makes the VM abort:
// through the launcher's abort hook, which returns, then abort().
TEST(VmCreationTest, AFatalJniErrorGoesThroughTheAbortHook) {
    EXPECT_EXIT(
        {
            // The VM's report of the provoked error goes to stdout, which the
            // run checks for such reports: away with it, and with a core file.
            dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
            const rlimit noCore = {};
            setrlimit(RLIMIT_CORE, &noCore);
            JNIEnv* env = host::SharedEnv();
            jstring notAClass = env->NewStringUTF("not a class");
            env->GetStaticMethodID(reinterpret_cast<jclass>(notAClass), "main", "([Ljava/lang/String;)V");
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), HasSubstr("abort hook\n"));
}

}  // namespace
