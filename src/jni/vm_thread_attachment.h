// A native thread's stay in the VM: attached for the life of the object.
#pragma once

#include <jni.h>

namespace tavo::jni {

class VmThreadAttachment {
public:
    // Attaches the calling thread (no thread arguments); on destruction it
    // detaches again when the attach succeeded and detachOnExit was asked for.
    VmThreadAttachment(JavaVM* vm, bool detachOnExit) : vm_(vm), detach_(detachOnExit) {
        void* env = nullptr;
        if (vm_ && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) env_ = static_cast<JNIEnv*>(env);
    }
    ~VmThreadAttachment() {
        if (env_ && detach_) vm_->DetachCurrentThread();
    }
    VmThreadAttachment(const VmThreadAttachment&) = delete;
    VmThreadAttachment& operator=(const VmThreadAttachment&) = delete;

    // The thread's JNI environment; null when the attach failed.
    JNIEnv* Env() const { return env_; }

private:
    JavaVM* const vm_;
    const bool detach_;
    JNIEnv* env_ = nullptr;
};

}  // namespace tavo::jni
