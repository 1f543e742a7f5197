// secondaryMain in both forms, called as a primary instance's hand-over
// worker calls it: on a second native thread attached to the VM.
#include "host_vm.h"

#include "jni/secondary_main.h"
#include "jni/vm_thread_attachment.h"

#include <gtest/gtest.h>

#include <thread>

using namespace tavo::jni;

namespace {

class RecordingAnswer : public SecondaryAnswer {
public:
    void Post(jint answer) override { answers.push_back(answer); }
    std::vector<jint> answers;
};

struct SecondaryCase {
    const char* name;
    const wchar_t* mainClass;
    std::vector<std::wstring> arguments;
    // The answers posted; none when the class has no secondaryMain.
    std::vector<jint> answers;
};

TEST(SecondaryMainTest, BothFormsRunOnASecondAttachedThread) {
    const SecondaryCase cases[] = {
        {"SecondaryVoidApp", L"hosttest/SecondaryVoidApp", {L"--open", L"Gr\x00FC\x00DF" L"e \xD83D\xDE00"}, {0}},
        {"SecondaryIntApp", L"hosttest/SecondaryIntApp", {L"a", L"", L"c"}, {43}},
        {"SecondaryIntApp", L"hosttest/SecondaryIntApp", {}, {40}},
        {"ArgsApp", L"hosttest/ArgsApp", {L"x"}, {}},
    };
    JavaVM* vm = host::SharedVm();
    for (const SecondaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::ForgetResult(c.name);
        RecordingAnswer answer;
        std::thread worker([&] {
            VmThreadAttachment attachment(vm, true);
            ASSERT_NE(attachment.Env(), nullptr);
            CallSecondaryMain(attachment.Env(), c.mainClass, c.arguments, answer);
            EXPECT_FALSE(attachment.Env()->ExceptionCheck());
        });
        worker.join();
        EXPECT_EQ(answer.answers, c.answers);
        if (c.answers.empty()) {
            EXPECT_EQ(host::ReadResult(c.name), "<missing>") << "main must not run";
            continue;
        }
        // The thread it ran on, then the arguments.
        const std::string written = host::ReadResult(c.name);
        // A thread attached without a name is Thread-N in Java.
        EXPECT_EQ(written.rfind("Thread-", 0), 0u) << written;
        EXPECT_EQ(written.substr(written.find('\n') + 1), host::DescribedArguments(c.arguments));
    }
}

}  // namespace
