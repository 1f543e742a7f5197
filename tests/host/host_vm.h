// The real VM behind the host tests: OpenJDK's HotSpot in this process,
// created with -Xcheck:jni through the launcher's own initialisation
// arguments and hooks.
#pragma once

#include "jni/jni_entry_points.h"

#include <string>
#include <vector>

namespace host {

// -Xcheck:jni, the test classes as class path, "tavo.host.output" for the
// files the test classes write, and UTF-8 as the default character set
// (whatever the machine's locale), which PrintStream and
// ByteArrayOutputStream.toString use.
std::vector<std::string> BaseOptions();

// JNI_CreateJavaVM with the launcher's VmInitArguments of the options. Its
// hooks are checked to be the launcher's and wrapped, so that each call
// prints "exit hook: N" or "abort hook" on stderr before it is passed on.
jint CreateVm(const std::vector<std::string>& options, JavaVM** vm, JNIEnv** env);

// The VM of this test process, created on first use with BaseOptions; the
// main thread is the one that created it and uses its JNIEnv.
JavaVM* SharedVm();
JNIEnv* SharedEnv();
// Destroys the shared VM when there is one; waits for its non-daemon threads.
void DestroySharedVm();

// A local reference frame around one case: the launcher's Java thread starts
// with no references of an earlier case.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env) { env_->PushLocalFrame(16); }
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
};

// "JVM_FindClassFromBootLoader" as libjvm exports it.
tavo::jni::FindClassFromBootLoaderFunction BootLoader();

// A file in the tests' output folder.
std::string OutputPath(const std::string& fileName);
// Its bytes; "<missing>" when there is no such file.
std::string ReadFile(const std::string& path);

// The file a test class writes as NAME; Forget removes it first, so that a
// stale one cannot pass, Read gives its bytes.
void ForgetResult(const std::string& name);
std::string ReadResult(const std::string& name);

// UTF-8 of UTF-16 code units held one per wchar_t, as the launcher holds text.
std::string Utf8(const std::wstring& units);

// What the test classes' Results.describe writes for an argument array: the
// count on a line, then each argument ended by U+0000, in UTF-8.
std::string DescribedArguments(const std::vector<std::wstring>& arguments);

}  // namespace host
