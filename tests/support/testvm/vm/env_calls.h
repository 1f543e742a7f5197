// The JNIEnv functions that call Java methods: NewObject and the
// Call<Type>Method families, each in its plain (...), V (va_list) and A
// (jvalue array) form.
#pragma once

#include <jni.h>

#include <cstdarg>
#include <string>
#include <type_traits>

#include "classes.h"

namespace testvm {

enum class Dispatch { Virtual, Static, Constructor };

// The arguments as the caller passed them: a va_list or a jvalue array.
struct PassedArgs {
    va_list* list;
    const jvalue* array;
};

// Checks the call against the method, reads the arguments by the method's
// signature, logs the call and a RETURN record, and runs the method. The
// result's object is already a new local reference in primitive.l.
jvalue Invoke(JNIEnv* env, const std::string& function, Dispatch dispatch, const wchar_t* expectedReturn,
              jobject target, jmethodID id, PassedArgs args);

template <typename R, typename Target, Dispatch D>
class CallFamily {
public:
    static R JNICALL Plain(JNIEnv* env, Target target, jmethodID id, ...) {
        va_list list;
        va_start(list, id);
        const jvalue result = Invoke(env, Name(), D, Returns(), target, id, PassedArgs{&list, nullptr});
        va_end(list);
        return Convert(result);
    }
    static R JNICALL V(JNIEnv* env, Target target, jmethodID id, va_list list) {
        return Convert(Invoke(env, Name() + "V", D, Returns(), target, id, PassedArgs{&list, nullptr}));
    }
    static R JNICALL A(JNIEnv* env, Target target, jmethodID id, const jvalue* array) {
        return Convert(Invoke(env, Name() + "A", D, Returns(), target, id, PassedArgs{nullptr, array}));
    }

private:
    static std::string Name() {
        if constexpr (D == Dispatch::Constructor) return "NewObject";
        const char* scope = D == Dispatch::Static ? "Static" : "";
        return std::string("Call") + scope + TypeName() + "Method";
    }
    static const char* TypeName() {
        if constexpr (std::is_void_v<R>)
            return "Void";
        else if constexpr (std::is_same_v<R, jint>)
            return "Int";
        else
            return "Object";
    }
    // The descriptor kind the method must return: "V", "I", or "L" for any
    // object or array.
    static const wchar_t* Returns() {
        if constexpr (std::is_void_v<R>)
            return L"V";
        else if constexpr (std::is_same_v<R, jint>)
            return L"I";
        else
            return L"L";
    }
    static R Convert(const jvalue& result) {
        if constexpr (std::is_same_v<R, jint>)
            return result.i;
        else if constexpr (!std::is_void_v<R>)
            return result.l;
    }
};

}  // namespace testvm
