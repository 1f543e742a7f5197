// The application's part of a later start: the main class's secondaryMain,
// called on an attached thread with the arguments that start handed over.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace tavo::jni {

// Where the answer to the later start goes.
class SecondaryAnswer {
public:
    virtual void Post(jint answer) = 0;

protected:
    ~SecondaryAnswer() = default;
};

// Finds "secondaryMain" of the main class (slash form), the void form first,
// then the int form, and calls it with the arguments. The void form is
// answered with 0 before it runs, the int form with what it returns. When
// the class, the method or the argument array is missing there is no answer.
// Exceptions are printed on System.err; none is left pending.
void CallSecondaryMain(JNIEnv* env, const std::wstring& mainClass, const std::vector<std::wstring>& arguments,
                       SecondaryAnswer& answer);

}  // namespace tavo::jni
