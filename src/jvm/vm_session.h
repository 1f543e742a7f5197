// The VM session: the VM library and its entry points, the options the VM is
// created with, and the VM itself from its creation until it is destroyed.
#pragma once

#include "jni/jni_entry_points.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::jvm {

class VmSession {
public:
    VmSession() = default;
    VmSession(const VmSession&) = delete;
    VmSession& operator=(const VmSession&) = delete;

    // Loads the library (it stays loaded for the life of the process) and
    // resolves its entry points; shows the failure itself.
    [[nodiscard]] bool LoadVmLibrary(const std::wstring& path);

    // Creates the VM with the options and the two hooks; on success Env()
    // belongs to the calling thread. A VM that refuses the optional options
    // is created again without them (and without the VM's end action, which
    // belongs to them). Shows the failure itself.
    [[nodiscard]] bool CreateJavaVm();

    // Destroys the VM when there is one; waits for its non-daemon threads,
    // then runs the VM's end action.
    void DestroyJavaVm();

    JavaVM* Vm() const { return vm_; }
    JNIEnv* Env() const { return env_; }
    jni::FindClassFromBootLoaderFunction FindBootClass() const { return findBootClass_; }
    jni::GetDefaultJavaVmInitArgsFunction GetDefaultInitArgs() const { return getDefaultInitArgs_; }

    // Appends one option, its environment references expanded, in the
    // thread's ANSI code page (a character it lacks becomes its default
    // character, and the trace says so); while tracing, also the text the
    // trace shows for it.
    void AddOption(const std::wstring& written);

    // Appends an option whose value (after its first "=", its name ASCII)
    // is a path, or several separated by ";", its environment references
    // expanded; each path names the same file in the ANSI code page
    // (PathsToThreadAnsi). False, with nothing appended, when one cannot:
    // for a required option the message is shown and the start stops; an
    // optional one is only traced.
    [[nodiscard]] bool AddPathOption(const std::wstring& written, bool required = true) {
        return AddPathOption(written, written, required);
    }
    // The same for an option that the caller expanded in part itself:
    // asWritten, the option as the settings wrote it, decides what the
    // trace masks.
    [[nodiscard]] bool AddPathOption(const std::wstring& written, const std::wstring& asWritten, bool required);

    // Options for the VM, in the thread's ANSI code page.
    std::vector<std::string> options;
    // Bytes of stack for the Java thread; 0 until set.
    std::uint32_t javaThreadStackSize = 0;
    // The last options, which the start can do without (the class archive's).
    std::size_t optionalOptions = 0;

private:
    jint Create();
    // Appends the converted option; written is the text as the settings gave it.
    void Append(const std::wstring& written, std::string option);

    jni::CreateJavaVmFunction createVm_ = nullptr;
    jni::GetDefaultJavaVmInitArgsFunction getDefaultInitArgs_ = nullptr;
    jni::FindClassFromBootLoaderFunction findBootClass_ = nullptr;
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    // While tracing: each option added through AddOption or AddPathOption as
    // the trace shows it, secrets masked.
    std::vector<std::wstring> optionTraceTexts_;
};

// The reason text of a JNI_CreateJavaVM result; empty for unknown codes.
std::wstring JniFailureReason(jint code);

}  // namespace tavo::jvm
