#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "call.h"
#include "env_functions.h"
#include "java_ops.h"
#include "text.h"
#include "vm.h"

namespace testvm::env {
namespace {

// The buffers handed out by GetStringUTFChars until they are released.
class UtfBuffers {
public:
    const char* Add(const StringObject& string, const std::string& bytes) {
        auto buffer = std::make_unique<char[]>(bytes.size() + 1);
        std::memcpy(buffer.get(), bytes.c_str(), bytes.size() + 1);
        const char* address = buffer.get();
        std::lock_guard<std::mutex> lock(mutex_);
        buffers_[address] = Entry{&string, std::move(buffer)};
        return address;
    }

    // Empty when the buffer was released, else what is wrong.
    std::string Release(const StringObject* string, const char* chars) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = buffers_.find(chars);
        if (found == buffers_.end()) return "chars did not come from GetStringUTFChars or were released before";
        if (found->second.string != string) return "chars came from another string";
        buffers_.erase(found);
        return {};
    }

private:
    struct Entry {
        const StringObject* string;
        std::unique_ptr<char[]> buffer;
    };
    std::mutex mutex_;
    std::map<const char*, Entry> buffers_;
};

UtfBuffers& TheUtfBuffers() {
    static UtfBuffers buffers;
    return buffers;
}

void ThrowOutOfBounds(ThreadEnv& thread, const std::wstring& what, size_t length) {
    Throw(thread, L"java/lang/ArrayIndexOutOfBoundsException",
          what + L" out of bounds for length " + std::to_wstring(length));
}

}  // namespace

void JNICALL DeleteLocalRef(JNIEnv* env, jobject obj) {
    Call call(env, __func__, Call::Pending::Allowed);
    Object* object = nullptr;
    TheVm().heap.Resolve(obj, object);
    call.Log().Str("obj", Describe(object));
    const RefState state = TheVm().heap.DeleteLocalRef(obj);
    if (state != RefState::Valid && state != RefState::Null) call.Violation(std::string("obj: ") + RefProblem(state));
}

const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring str, jboolean* isCopy) {
    Call call(env, __func__);
    const auto* string = call.Require<StringObject>(str, "str", "a java.lang.String");
    call.Log().Str("str", Describe(string));
    if (!string) return nullptr;
    if (isCopy) *isCopy = JNI_TRUE;
    return TheUtfBuffers().Add(*string, ToModifiedUtf8(string->Value()));
}

void JNICALL ReleaseStringUTFChars(JNIEnv* env, jstring str, const char* chars) {
    Call call(env, __func__, Call::Pending::Allowed);
    const auto* string = call.Require<StringObject>(str, "str", "a java.lang.String");
    call.Log().Str("str", Describe(string));
    const std::string problem = TheUtfBuffers().Release(string, chars);
    if (!problem.empty()) call.Violation(problem);
}

jobjectArray JNICALL NewObjectArray(JNIEnv* env, jsize len, jclass clazz, jobject init) {
    Call call(env, __func__);
    Vm& vm = TheVm();
    const auto* mirror = call.Require<ClassObject>(clazz, "clazz", "a class");
    Object* initial = call.Resolve(init, "init");
    call.Log().Num("len", len).Str("clazz", Describe(mirror)).Str("init", Describe(initial));
    if (!mirror) return nullptr;
    const ClassDef& element = mirror->Described();
    if (len < 0) {
        Throw(call.Thread(), L"java/lang/NegativeArraySizeException", std::to_wstring(len));
        return nullptr;
    }
    if (initial && !initial->Class().IsA(element)) {
        Throw(call.Thread(), L"java/lang/ArrayStoreException", DottedName(initial->Class().Name()));
        return nullptr;
    }
    auto& array = vm.heap.New<ObjectArray>(vm.classes.ArrayOf(element), element, static_cast<size_t>(len), initial);
    call.Log().Str("result", Describe(&array));
    return static_cast<jobjectArray>(call.NewRef(&array));
}

void JNICALL SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject val) {
    Call call(env, __func__);
    auto* target = call.Require<ObjectArray>(array, "array", "an object array");
    Object* value = call.Resolve(val, "val");
    call.Log().Str("array", Describe(target)).Num("index", index).Str("val", Describe(value));
    if (!target) return;
    std::lock_guard<std::recursive_mutex> lock(TheVm().heap.Mutex());
    const size_t length = target->elements.size();
    if (index < 0 || static_cast<size_t>(index) >= length) {
        ThrowOutOfBounds(call.Thread(), L"Index " + std::to_wstring(index), length);
    } else if (value && !value->Class().IsA(target->elementClass)) {
        Throw(call.Thread(), L"java/lang/ArrayStoreException", DottedName(value->Class().Name()));
    } else {
        target->elements[static_cast<size_t>(index)] = value;
    }
}

jcharArray JNICALL NewCharArray(JNIEnv* env, jsize len) {
    Call call(env, __func__);
    Vm& vm = TheVm();
    call.Log().Num("len", len);
    if (len < 0) {
        Throw(call.Thread(), L"java/lang/NegativeArraySizeException", std::to_wstring(len));
        return nullptr;
    }
    const ClassDef& charArray = vm.classes.Define(L"[C", &vm.classes.Get(L"java/lang/Object"));
    auto& array = vm.heap.New<CharArray>(charArray, static_cast<size_t>(len));
    call.Log().Str("result", Describe(&array));
    return static_cast<jcharArray>(call.NewRef(&array));
}

void JNICALL SetCharArrayRegion(JNIEnv* env, jcharArray array, jsize start, jsize len, const jchar* buf) {
    Call call(env, __func__);
    auto* target = call.Require<CharArray>(array, "array", "a char array");
    call.Log().Str("array", Describe(target)).Num("start", start).Num("len", len);
    if (len > 0 && !buf) call.Violation("buf is null");
    if (!target || (len > 0 && !buf)) return;
    std::lock_guard<std::recursive_mutex> lock(TheVm().heap.Mutex());
    const size_t length = target->chars.size();
    if (start < 0 || len < 0 || static_cast<size_t>(start) + static_cast<size_t>(len) > length) {
        ThrowOutOfBounds(call.Thread(),
                         L"Array region " + std::to_wstring(start) + L".." + std::to_wstring(start + len), length);
        return;
    }
    const std::wstring chars(reinterpret_cast<const wchar_t*>(buf), static_cast<size_t>(len));
    target->chars.replace(static_cast<size_t>(start), chars.size(), chars);
    call.Log().Wide("chars", chars);
}

}  // namespace testvm::env
