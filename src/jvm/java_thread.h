// The Java thread: creates the VM, runs the main class and lets go of the VM.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace tavo::jvm {

class VmSession;

// What the Java thread asks of the process that hosts it, on the Java thread.
class JavaThreadHost {
public:
    // This thread has started and is about to create the VM: what the
    // launcher loads for the VM is loaded.
    virtual void VmCreating() = 0;
    // The VM was just created; nothing of the application has run yet.
    virtual void VmCreated(JNIEnv* env) = 0;
    // main is about to be called: from now on other threads may attach.
    virtual void MainStarting(JavaVM* vm) = 0;
    // main left the exception uncaught (still pending); true when the
    // application is to be ended with System.exit(-1).
    [[nodiscard]] virtual bool EndAfterUncaught(JNIEnv* env, jthrowable exception) = 0;

protected:
    ~JavaThreadHost() = default;
};

// What the Java thread runs.
struct MainRun {
    std::wstring mainClass;  // as "Main Class" writes it: com.example.App or com/example/App
    std::vector<std::wstring> arguments;
    bool destroyVmAfterMain = false;  // a service's thread ends the VM itself
    bool keepAttached = false;  // the thread stays attached after main, for good
};

// Runs the Java thread and waits for it; false when it failed (its messages
// shown).
[[nodiscard]] bool RunJavaThread(VmSession& vm, const MainRun& run, JavaThreadHost& host);

}  // namespace tavo::jvm
