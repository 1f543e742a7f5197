// The owner of one JNI local reference, as handles have theirs: the reference
// is deleted when the owner goes, on every path. A thread that runs on after
// a lookup (the Java thread calls main after finding its class, a hand-over
// worker may stay attached) would otherwise keep what the lookup left.
#pragma once

#include <jni.h>

namespace tavo::jni {

// The untyped owner; its one out-of-line release keeps each owner's end to a
// call.
class LocalRefOwner {
public:
    LocalRefOwner(const LocalRefOwner&) = delete;
    LocalRefOwner& operator=(const LocalRefOwner&) = delete;

    explicit operator bool() const { return ref_ != nullptr; }

protected:
    LocalRefOwner(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRefOwner();

    JNIEnv* env_;
    jobject ref_;
};

template <typename T>
class LocalRef : public LocalRefOwner {
public:
    LocalRef(JNIEnv* env, T ref) : LocalRefOwner(env, ref) {}

    T Get() const { return static_cast<T>(ref_); }
};

}  // namespace tavo::jni
